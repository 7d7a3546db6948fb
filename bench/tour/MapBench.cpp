#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "GameGuidanceStrategy.h"
#include "LevelManager.h"
#include "MapController.h"
#include "MemoryPreferenceStore.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

constexpr int latest_level = 600;

std::string Content(const std::string& path) {
  std::ifstream in(std::string(KLONDIKE_BENCH_CONTENT) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped tour with every level before 600 won, and a canvas to put the map on.
struct Tour {
  Tour() {
    LevelManager& tour = LevelManager::Instance();
    tour.Setup(Content("levels/theme_config.json"), Content("levels/level_info.json"),
               [](const std::string& path) { return Content(path); });
    for (int id = 0; id < latest_level; ++id) tour.CompleteLevel(*tour.GetLevel(id));
    GameGuidanceStrategy::Instance().SetFirstEnterGuidanceShowed();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
  }
  UI::MapController& Open() {
    UI::MapController& map = UI::MapController::Create(*canvas, MapSkin{});
    map.dealLevel = [] { return LevelManager::Instance().LatestLevel(); };
    map.Show(LevelManager::Instance().LatestSight());
    world.StepFrames(1);
    return map;
  }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* canvas = nullptr;
};

// Cells built around level 600 and the first frame; the map is destroyed untimed.
void BM_OpenMapAtLevel600(benchmark::State& state) {
  Tour tour;
  std::size_t built = 0;
  for (auto _ : state) {
    UI::MapController& map = tour.Open();
    built = map.loopScrollRect->builtCount();
    state.PauseTiming();
    tour.world.Destroy(map.gameObject());
    tour.world.StepFrames(1);
    state.ResumeTiming();
  }
  state.counters["live_cells"] = static_cast<double>(built);
}
BENCHMARK(BM_OpenMapAtLevel600)->Unit(benchmark::kMicrosecond);

// A fling up or down the tour, thrown again (untimed) whenever the coasting stops.
void Fling(Tour& tour, bool up) {
  const Engine::Vector2 centre{540, 960};
  const Engine::Vector2 to = centre + Engine::Vector2{0, up ? -600.0f : 600.0f};
  tour.world.eventSystem().Drag(centre, to, 3);
  tour.world.StepFrames(5);
}

// Below this speed (units per second) the list is thrown again: the frames measured move
// cells, not the slow end of a coast.
constexpr float keep_coasting = 3000.0f;

// One frame of coasting across the sights, recycling cells as they pass.
void BM_CoastingScrollFrame(benchmark::State& state) {
  Tour tour;
  UI::MapController& map = tour.Open();
  Engine::LoopVerticalScrollRect& list = *map.loopScrollRect;
  bool up = true;
  std::size_t mostBuilt = 0;
  double coasted = 0;
  for (auto _ : state) {
    if (std::abs(list.velocity().y) < keep_coasting) {
      state.PauseTiming();
      const float before = list.scrollOffset();
      Fling(tour, up);
      if (list.scrollOffset() == before) up = !up;  // an end of the tour stopped it
      state.ResumeTiming();
    }
    const float before = list.scrollOffset();
    tour.world.StepFrames(1);
    coasted += std::abs(list.scrollOffset() - before);
    mostBuilt = std::max(mostBuilt, list.builtCount());
  }
  state.counters["units_per_frame"] =
      benchmark::Counter(coasted, benchmark::Counter::kAvgIterations);
  state.counters["live_cells_most"] = static_cast<double>(mostBuilt);
  state.counters["cell_objects_made"] = static_cast<double>(list.createdCount());
}
BENCHMARK(BM_CoastingScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Dev::Klondike
