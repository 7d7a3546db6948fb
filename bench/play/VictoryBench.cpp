#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DialogBundles.h"
#include "GameData.h"
#include "MemoryPreferenceStore.h"
#include "Pcg32.h"
#include "Sight.h"
#include "VictoryDialog.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

constexpr float kSequenceSeconds = 5.0f;

// The dialog of a sight's last level over a 1080 x 1920 canvas, without drawing.
struct VictoryScreen {
  VictoryScreen() {
    std::ifstream in(std::string(KLONDIKE_BENCH_LAYOUTS) + "/victorydialog.layout.json");
    std::stringstream layout;
    layout << in.rdbuf();
    dialogs.Offer(UI::VictoryDialog::bundle_name, layout.str());
    Engine::GameObject* layer = dialogs.host->gameObject();
    layer->AddComponent<Engine::CanvasScaler>();
    layer->AddComponent<Engine::Canvas>();
    layer->rectTransform().SetSizeDelta({1080, 1920});
    for (int id = 0; id < 5; ++id) {
      levels.push_back(std::make_unique<Level>(id, std::vector<int32_t>{}, 1));
      levels.back()->parent = &sight;
      sight.levels.push_back(levels.back().get());
    }
    UI::VictoryDialog::random = &random;
  }
  ~VictoryScreen() { UI::VictoryDialog::random = nullptr; }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Testing::DialogBundles dialogs{world};
  Pcg32 random{7};
  Sight sight;
  std::vector<std::unique_ptr<Level>> levels;
};

constexpr int kSequenceFrames = static_cast<int>(kSequenceSeconds * 60);

// One frame of the showing sequence; a new dialog each time the sequence has run.
void BM_VictorySequenceFrame(benchmark::State& state) {
  std::unique_ptr<VictoryScreen> screen;
  int frame = kSequenceFrames;
  for (auto _ : state) {
    if (frame == kSequenceFrames) {
      state.PauseTiming();
      // The old screen goes first: it unplugs the dialogs' bundles as it goes.
      screen.reset();
      screen = std::make_unique<VictoryScreen>();
      if (!UI::VictoryDialog::Build(screen->levels[4].get())) state.SkipWithError("no dialog");
      frame = 0;
      state.ResumeTiming();
    }
    screen->world.StepFrames(1);
    ++frame;
  }
}
BENCHMARK(BM_VictorySequenceFrame)->Unit(benchmark::kMicrosecond);

// One frame of a flight of the most coins into the dialog's counter, started anew once
// the last one has landed.
void BM_CoinFlightFrame(benchmark::State& state) {
  VictoryScreen screen;
  UI::VictoryDialog* dialog = UI::VictoryDialog::Build(screen.levels[1].get());
  screen.world.StepSeconds(kSequenceSeconds);
  for (auto _ : state) {
    if (!dialog->coinCountView->IsAddingCoins()) {
      dialog->coinCountView->StartAddCoinAnim(*dialog->rewardCoinRtf,
                                              UI::CoinCountView::MAX_ANIM_COIN_COUNT * 10, [] {});
    }
    screen.world.StepFrames(1);
  }
}
BENCHMARK(BM_CoinFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Dev::Klondike
