/*
 * Drives the home screen and the map together over a tour of 40 levels, tapping the play button
 * through the world's event system and stepping game time by hand. Open sets the launch count and
 * the progress, then builds both screens and points their start callbacks at one shared list, so a
 * test sees which levels began and in what order. The tour, the game data and the guidance are
 * singletons, so SetUp has to prepare them before a screen is built.
 */
#include "HomeScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData.h"
#include "GameGuidanceStrategy.h"
#include "TourCatalogue.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {
namespace {

class Home : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the two words the play label is made of have a text; other keys come back empty. The
    // table is static, so TearDown clears it for the tests that follow.
    GameBehaviour::languageTable = [](const std::string& key) -> std::optional<std::string> {
      if (key == "start") return "Start";
      if (key == "Level") return "Level";
      return std::nullopt;
    };
    // The guidance outlives a test, so each one starts from empty data, and only then is the
    // first-enter guidance marked as shown.
    GameGuidanceStrategy::Instance().propData = Zara::Dev::Data::PersistentPropData("");
    GameGuidanceStrategy::Instance().SetFirstEnterGuidanceShowed();
    Testing::SetUpTour(40);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
  }
  void TearDown() override { GameBehaviour::languageTable = nullptr; }

  // The latest argument is a level id counted from zero, while the label counts from one: 11 reads
  // as "Level 12". Progress is set before the screens are created.
  HomeScene& Open(int launchCount, int latest) {
    GameData::Instance().SetLaunchCount(launchCount);
    Testing::CompleteUpTo(latest);
    map = &MapController::Create(*canvas, MapSkin{});
    map->startLevel = [this](const Level& level) { started.push_back(level.id); };
    home = &HomeScene::Create(*canvas, MapSkin{});
    home->mapController = map;
    // Home's start also hides the map, which the map's own start does not do.
    home->startLevel = [this](const Level& level) {
      started.push_back(level.id);
      map->Hide();
    };
    home->Show();
    world.StepSeconds(1.0f);
    return *home;
  }
  void PressPlay() {
    world.eventSystem().TapCenterOf(*home->playBtn->gameObject());
    world.StepFrames(2);
  }

  // Declared before the world, so it is destroyed after the world and the screens in it.
  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* canvas = nullptr;
  MapController* map = nullptr;
  HomeScene* home = nullptr;
  std::vector<int> started;
};

struct LabelCase {
  int launchCount;
  int latest;
  const char* label;
  bool pulsing;
};

class Label : public Home, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Label, SaysStartOnTheFirstLaunchAndTheLatestLevelAfter) {
  const LabelCase c = GetParam();
  HomeScene& h = Open(c.launchCount, c.latest);
  EXPECT_EQ(h.PlayLabel(), c.label);
  EXPECT_EQ(h.playBtnTween.IsPlaying(), c.pulsing);
}

// The first two rows have the same progress, so the launch count alone turns "Start" with a pulse
// into "Level 1" without one.
INSTANTIATE_TEST_SUITE_P(Launches, Label,
                         ::testing::Values(LabelCase{1, 0, "Start", true},
                                           LabelCase{2, 0, "Level 1", false},
                                           LabelCase{5, 11, "Level 12", false}));

TEST_F(Home, AWinWhileTheScreenExistsMovesTheLabelOn) {
  HomeScene& h = Open(3, 4);
  // No frame is stepped before the label is read, so the win itself has to update it. Completing
  // id 4 opens id 5, shown as "Level 6".
  LevelManager::Instance().CompleteLevel(*LevelManager::Instance().GetLevel(4));
  EXPECT_EQ(h.PlayLabel(), "Level 6");
}

// The first press introduces the sight and lets the map start the level; a later press in
// the same run starts it at once.
TEST_F(Home, TheFirstLaunchGoesByTheMapThenThePlayButtonStartsDirectly) {
  HomeScene& h = Open(1, 0);
  PressPlay();
  EXPECT_FALSE(h.IsShowing());
  EXPECT_TRUE(map->IsShowing());
  EXPECT_TRUE(started.empty());
  // The map needs game time to introduce the sight, so the level has begun only after this step.
  world.StepSeconds(3.5f);
  EXPECT_EQ(started, std::vector<int>{0});
  EXPECT_EQ(h.playBtnOutlineRtf->localScale().x, 1.0f) << "the pulse stopped at rest";
  h.Show();
  world.StepFrames(2);
  PressPlay();
  // Level 0 was started but never completed, so the second press starts it again.
  EXPECT_EQ(started, (std::vector<int>{0, 0}));
  EXPECT_FALSE(map->IsShowing());
}

// A catalogue that shrank in an update: the stored progress names levels past its end.
TEST_F(Home, ProgressPastTheEndOfTheTourLeadsToItsLastLevel) {
  Zara::Dev::Testing::AttachedStore progress;
  for (int id = 0; id < 60; ++id)
    progress.store.SetInt(LevelManager::KEY_LEVEL_LOCK_STATUS_PREFIX + std::to_string(id), 0);
  // The tour is built again because the unlocks were written to a new store after SetUp had built
  // it. Ids 0 to 59 are stored as open but the last level is 39, hence "Level 40".
  Testing::SetUpTour(40);
  HomeScene& h = Open(2, 0);
  EXPECT_EQ(h.PlayLabel(), "Level 40");
  PressPlay();
  EXPECT_EQ(started, std::vector<int>{39});
}

// A level text that could not be read leaves an empty tour: both screens stay up and idle.
TEST_F(Home, AnEmptyTourLeavesBothScreensIdle) {
  LevelManager::Instance().Setup(R"({"theme":[]})", "[]", [](const std::string&) { return ""; });
  HomeScene& h = Open(2, 0);
  PressPlay();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(h.IsShowing());
  // With no level to point at, both calls must return without starting a scroll or a move.
  map->Show(nullptr);
  map->OnLocateBtnClick();
  world.StepFrames(3);
  EXPECT_EQ(map->PointerLevel(), nullptr);
  EXPECT_FALSE(map->IsBusy());
  EXPECT_EQ(map->ScrollOffset(), 0.0f);
}

}  // namespace
}  // namespace Dev::Klondike::UI
