// The game's own parts over a fresh data folder, an in-memory preference store, the built
// streaming assets and a fixed-step world without drawing: the context alone, or the
// whole chain of scenes up to the first screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AppContext.h"
#include "AppScenes.h"
#include "AppServices.h"
#include "AtomicFile.h"
#include "CallbackTasks.h"
#include "GameContext.h"
#include "MemoryPreferenceStore.h"
#include "TempFolder.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

// Services that remember what the context asked of them.
class RecordingServices final : public AppServices {
 public:
  void LogExperiment(DifficultyExperimentEnum group) override { experiments.push_back(group); }
  void OnResume() override { ++resumes; }
  void ShowAppOpenAdIfReady() override { ++appOpenAds; }
  std::vector<DifficultyExperimentEnum> experiments;
  int resumes = 0;
  int appOpenAds = 0;
};

class AppFixture : public ::testing::Test {
 public:
  static inline const std::filesystem::path assets = KLONDIKE_TEST_ASSETS;

  static std::string AssetText(const char* relative) {
    return ReadWholeFile((assets / relative).string()).value_or("");
  }

 protected:
  AppFixture() {
    GameContext::setup = {};
    GameContext::setup.paths.dataDir = data.Path();
    GameContext::setup.paths.streamingAssetsDir = assets;
    GameContext::setup.versionCode = 100;
    GameContext::setup.randomSeed = 1;
    GameContext::setup.services = &services;
    AppContext::Instance().dataDir = data.Path();
    world = std::make_unique<Engine::World>(Engine::WorldOptions{.fixedStep = true});
  }
  ~AppFixture() override {
    world.reset();
    GameContext::setup = {};
  }

  // The context on its own object, as the splash scene holds it, woken with these texts.
  GameContext& StartContext(
      std::string levelText = AssetText("levels/level_info.json"),
      std::string experimentText = AssetText("levels/level_info_experiment.json")) {
    Engine::GameObject* holder = world->CreateObject("GameContext");
    holder->AddComponent<Zara::Dev::CallbackTasks>();
    holder->SetActive(false);
    auto* context = holder->AddComponent<GameContext>();
    context->themeConfigTxt = AssetText("levels/theme_config.json");
    context->levelInfoTxt = std::move(levelText);
    context->levelInfoTxt_experiment = std::move(experimentText);
    holder->SetActive(true);
    return *context;
  }

  // The program's scenes from the splash to the first screen; false when it never came.
  bool StartGame(FirstDealRequest firstDeal = {}) {
    SceneAssets scenes;
    scenes.themeConfigTxt = AssetText("levels/theme_config.json");
    scenes.levelInfoTxt = AssetText("levels/level_info.json");
    scenes.levelInfoTxt_experiment = AssetText("levels/level_info_experiment.json");
    scenes.firstDeal = std::move(firstDeal);
    RegisterScenes(world->sceneManager(), scenes);
    world->sceneManager().LoadScene(AppContext::splash_scene);
    return StepUntil([] {
      const GameContext* context = GameContext::Instance();
      return context && context->canvasController && context->canvasController->IsReady();
    });
  }

  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world->StepFrames(1);
    }
    return done();
  }

  static GameContext& Context() { return *GameContext::Instance(); }
  std::filesystem::path SavedGame() const { return data / GameContext::saved_game_name; }

  EngineIoTest::TempFolder data;
  Zara::Dev::Testing::AttachedStore prefs;
  RecordingServices services;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Dev::Klondike::Testing
