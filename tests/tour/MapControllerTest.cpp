/*
 * Drives the tour map as a player would and checks what it shows and what it asks of the game. Map
 * builds a canvas in a fixed-step world; Open sets the player's progress, creates the map,
 * installs the hooks and shows it, in that order. Tests then tap, scroll or start an after-win
 * sequence, step the world until the map is idle, and read the started levels and backdrops the
 * hooks recorded. FirstTime adds the unattended start, and Guidance adds a temporary folder for
 * the file that remembers the first visit.
 */
#include "MapController.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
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

constexpr int tour_levels = 300;  // 60 sights, 72 cells

// The map over a tour of 300 levels on a 1080x1920 screen; the hooks write down what the
// map asks of the rest of the game.
class Map : public ::testing::Test {
 protected:
  // The language table and the guidance strategy outlive a single test, so each test sets them
  // afresh here.
  void SetUp() override {
    GameBehaviour::languageTable = [](const std::string& key) -> std::optional<std::string> {
      if (key == "sight_locked_msg") return "Win level {0} to open";
      return std::nullopt;
    };
    // Guided only where a test asks for it.
    GameGuidanceStrategy::Instance().propData = Zara::Dev::Data::PersistentPropData("");
    // This comes after propData is replaced, since a mark set earlier would be lost with the old
    // data.
    GameGuidanceStrategy::Instance().SetFirstEnterGuidanceShowed();
    Testing::SetUpTour(tour_levels);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
  }
  void TearDown() override { GameBehaviour::languageTable = nullptr; }

  // After this, latest is the id of the level the player has reached but not yet won, so a test
  // that wants a win still has to complete it. The hooks are in place before Show, so requests
  // made while the map appears are recorded too.
  MapController& Open(int latest = 0) {
    Testing::CompleteUpTo(latest);
    map = &MapController::Create(*canvas, MapSkin{});
    map->startLevel = [this](const Level& level) { started.push_back(level.id); };
    map->showSightBg = [this](const Sight& sight, float) { backdrops.push_back(&sight); };
    map->Show(tour.LatestSight());
    world.StepFrames(3);
    return *map;
  }
  Level* At(int id) const { return tour.GetLevel(id); }
  Sight* SightOf(int levelId) const { return At(levelId)->parent; }
  // The tap goes through the event system at the target's centre, so anything lying over the
  // target takes it instead. The two frames let the map react before the test looks.
  void Tap(const Engine::Component& target) {
    world.eventSystem().TapCenterOf(*target.gameObject());
    world.StepFrames(2);
  }
  // Scrolls to the far top of the list (the end of the tour) at once.
  void ToTourEnd() {
    // List indexes run against the tour: index 0 is its end and totalCount - 1 its start.
    map->loopScrollRect->ScrollToCell(0, 0);
    world.StepFrames(2);
  }
  // The limit turns a sequence that never ends into a failed expectation instead of a hanging
  // test.
  void StepUntilIdle(float limit = 30) {
    for (float t = 0; t < limit && map->IsBusy(); t += 0.1f) world.StepSeconds(0.1f);
  }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* canvas = nullptr;
  LevelManager& tour = LevelManager::Instance();
  MapController* map = nullptr;
  std::vector<int> started;
  std::vector<const Sight*> backdrops;
};

TEST_F(Map, OpensAtThePlayersLevelWithThePointerOnIt) {
  MapController& m = Open(12);
  ASSERT_NE(m.FindLevelItem(At(12)), nullptr);
  EXPECT_EQ(m.PointerLevel(), At(12));
  EXPECT_EQ(m.levelPointerView->Target(), m.FindLevelItem(At(12)));
}

// However far the map is dragged, the same few cell objects are reused.
TEST_F(Map, LiveCellsStayBoundedAcrossTheWholeTour) {
  MapController& m = Open();
  // Counted once the map is open, so the later bound measures only the objects that scrolling
  // adds.
  const std::size_t createdAtStart = m.loopScrollRect->createdCount();
  for (int round = 0; round < 2; ++round) {
    m.loopScrollRect->ScrollToCell(round == 0 ? 0 : m.loopScrollRect->totalCount - 1, 20000);
    // Up to 600 frames are allowed for each direction; the check after the loop tells an arrival
    // from running out of frames.
    for (int i = 0; i < 600 && m.loopScrollRect->isScrollingToCell(); ++i) world.StepFrames(1);
    EXPECT_FALSE(m.loopScrollRect->isScrollingToCell());
  }
  EXPECT_LE(m.loopScrollRect->createdCount(), createdAtStart + 2);
  EXPECT_LE(m.loopScrollRect->builtCount(), 9U);
  EXPECT_NE(m.FindLevelItem(At(0)), nullptr) << "back at the start of the tour";
}

TEST_F(Map, LocatesALevelFromTheFarEndAndThenCallsBack) {
  MapController& m = Open(3);
  ToTourEnd();
  // From the far end the stop has no live item, so Locate cannot simply point at an existing one
  // and has to scroll first.
  ASSERT_EQ(m.FindLevelItem(At(3)), nullptr);
  bool finished = false;
  m.Locate(*At(3), [&] { finished = true; });
  EXPECT_TRUE(m.IsBusy());
  StepUntilIdle();
  EXPECT_TRUE(finished);
  EXPECT_NE(m.FindLevelItem(At(3)), nullptr);
  EXPECT_EQ(m.PointerLevel(), At(3));
}

// Taps on stops: a locked level does nothing, an open one starts once however often.
TEST_F(Map, AnOpenLevelStartsOnceALockedOneNotAtAll) {
  MapController& m = Open(2);
  Tap(*m.FindLevelItem(At(4)));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(m.IsShowing());
  LevelItem* open = m.FindLevelItem(At(1));
  Tap(*open);
  // Calling the handler directly goes past the event system, so the map itself has to refuse the
  // second start, even though it is already hidden.
  m.OnLevelItemClick(*open);  // a second tap while it starts
  EXPECT_EQ(started, std::vector<int>{1});
  EXPECT_FALSE(m.IsShowing());
  ASSERT_FALSE(backdrops.empty());
  EXPECT_EQ(backdrops.back(), SightOf(1));
}

// The popup names the level whose win opens the sight: the one before its first level.
TEST_F(Map, ALockedSightsPopupNamesTheLevelThatOpensIt) {
  MapController& m = Open();
  SightItem* sight = m.FindSightItem(SightOf(6));
  ASSERT_NE(sight, nullptr);
  Tap(*sight);
  EXPECT_TRUE(m.popupManager->IsShowing());
  // Level ids count from 0 and the text from 1: the sight begins at id 6, the level before it is
  // id 5, and the player knows that one as level 6.
  EXPECT_EQ(m.popupManager->ShownText(), "Win level 6 to open");
  Tap(*m.FindLevelItem(At(0)));
  EXPECT_FALSE(m.popupManager->IsShowing()) << "a level tap closes the popup";
}

TEST_F(Map, AfterAWinInsideASightThePointerMovesOnAndTheNextLevelStarts) {
  MapController& m = Open(2);
  // The win is recorded before the map is told of it, the order the other after-win tests keep as
  // well.
  tour.CompleteLevel(*At(2));
  m.ShowAfterLevelComplete(At(2), At(3));
  world.StepFrames(2);
  EXPECT_TRUE(m.IsBusy());
  EXPECT_TRUE(started.empty());
  // The ray is aimed at level 1, which is open and would otherwise start, so hitting the blocker
  // shows that even a valid stop is covered.
  EXPECT_EQ(world.eventSystem().Raycast(m.FindLevelItem(At(1))->rtf->worldCenter()),
            m.touchBlocker->gameObject())
      << "touches wait for the sequence";
  StepUntilIdle();
  EXPECT_EQ(started, std::vector<int>{3});
  EXPECT_EQ(m.levelPointerView->Target(), m.FindLevelItem(At(3)));
  EXPECT_FALSE(m.touchBlocker->raycastTarget());
  EXPECT_EQ(m.FindLevelItem(At(3))->img->sprite(), m.FindLevelItem(At(3))->latestSprite);
}

// Far from both stops the sequence ends quietly on the map.
TEST_F(Map, AfterAWinWithItsStopsOutOfViewThePlayerStaysOnTheMap) {
  MapController& m = Open(2);
  // Scrolling away first leaves neither stop with a live item for the pointer to move between.
  ToTourEnd();
  tour.CompleteLevel(*At(2));
  m.ShowAfterLevelComplete(At(2), At(3));
  StepUntilIdle();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(m.IsShowing());
  EXPECT_FALSE(m.IsBusy());
}

TEST_F(Map, AfterASightsLastLevelTheSightOpensThenTheNextLevelStarts) {
  MapController& m = Open(5);
  tour.CompleteLevel(*At(5));
  SightItem* sight = m.FindSightItem(SightOf(6));
  ASSERT_NE(sight, nullptr);
  m.ShowAfterUnlockSight(At(5), At(6), 2.5f);
  // Two seconds fall inside the 2.5 second delay passed above, so nothing may have started yet.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(started.empty()) << "the plane is still flying";
  StepUntilIdle();
  EXPECT_EQ(started, std::vector<int>{6});
  EXPECT_EQ(m.levelPointerView->Target(), m.FindLevelItem(At(6))) << "on, past the sight";
  EXPECT_FALSE(sight->lockImg->gameObject()->activeSelf());
  EXPECT_TRUE(sight->infoImg->gameObject()->activeSelf());
  EXPECT_EQ(m.mapCanvasGroup->alpha, 1.0f);
  // The backdrop is searched for anywhere in the record, because the map may ask for others before
  // or after it.
  EXPECT_NE(std::find(backdrops.begin(), backdrops.end(), SightOf(6)), backdrops.end());
}

// Map already is a gtest fixture, so only the parameter interface is added; the parameter says
// whether the player touches the screen.
class FirstTime : public Map, public ::testing::WithParamInterface<bool> {};

// From the home screen's first launch the map starts the level unless a touch comes first.
TEST_P(FirstTime, StartsTheLatestLevelAfterThreeSecondsUnlessTouched) {
  const bool touched = GetParam();
  MapController& m = Open();
  // Open has already shown the map, so it is hidden again to make ShowFirstTime a fresh entry.
  m.Hide();
  m.ShowFirstTime(tour.LatestSight());
  world.StepSeconds(1.0f);
  if (touched) {
    world.eventSystem().PointerDown(0, {10, 10});
    world.StepFrames(2);
    world.eventSystem().PointerUp(0, {10, 10});
  }
  // Together with the first second this makes 3.5, past the three-second wait in both cases.
  world.StepSeconds(2.5f);
  EXPECT_EQ(started, touched ? std::vector<int>{} : std::vector<int>{0});
  EXPECT_EQ(m.IsShowing(), touched);
}

INSTANTIATE_TEST_SUITE_P(Touch, FirstTime, ::testing::Bool());

class Guidance : public Map {
 protected:
  void SetUp() override {
    // The base marks the guidance as shown; pointing the strategy at a new, empty folder
    // afterwards takes that back, which the assertion below confirms. The process id in the name
    // keeps test runs at the same time apart.
    Map::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("klondike-guidance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    GameGuidanceStrategy::Instance().SetFolder(folder.string());
    ASSERT_FALSE(GameGuidanceStrategy::Instance().IsFirstEnterGuidanceShowed());
  }
  void TearDown() override {
    // Tests in one process share the folder name, so a file left here would make the next test
    // start as already guided.
    std::filesystem::remove_all(folder);
    Map::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(Guidance, TheFirstVisitSpotlightsLevelOneOnceAndKeepsThatInItsFile) {
  MapController& m = Open();
  EXPECT_TRUE(m.gameGuidance->IsShowing());
  const std::string file = (folder / GameGuidanceStrategy::file_name).string();
  EXPECT_TRUE(std::filesystem::exists(file));
  GameGuidanceStrategy::Instance().Restore();
  EXPECT_TRUE(GameGuidanceStrategy::Instance().IsFirstEnterGuidanceShowed());
  // The next run reads the file: no guidance.
  GameGuidanceStrategy::Instance().SetFolder(folder.string());
  // A second map on the same canvas stands for the next run; it is shown without a sight.
  MapController& again = MapController::Create(*canvas, MapSkin{});
  again.Show(nullptr);
  world.StepFrames(3);
  EXPECT_FALSE(again.gameGuidance->IsShowing());
}

TEST_F(Guidance, APlayerWhoWonLevelOneIsNotGuided) {
  // The level players call one has id 0, so reaching id 1 means it is won.
  MapController& m = Open(1);
  EXPECT_FALSE(m.gameGuidance->IsShowing());
}

// The dimmed screen catches touches; the spotlighted stop and the guide's button do not.
TEST_F(Guidance, OnlyTheSpotlightedStopAndThePlayButtonTakeTouches) {
  MapController& m = Open();
  ASSERT_TRUE(m.gameGuidance->IsShowing());
  Tap(*m.FindSightItem(SightOf(1)));
  EXPECT_FALSE(m.popupManager->IsShowing()) << "the dimmed sight did not get the tap";
  // A ray is used in place of a tap because a tap would start the level and leave nothing for the
  // play button to prove.
  const Engine::GameObject* hit =
      world.eventSystem().Raycast(m.FindLevelItem(At(0))->rtf->worldCenter());
  EXPECT_EQ(hit, m.FindLevelItem(At(0))->gameObject());
  Tap(*m.gameGuidance->playBtn);
  EXPECT_EQ(started, std::vector<int>{0});
  EXPECT_FALSE(m.gameGuidance->IsShowing());
}

}  // namespace
}  // namespace Dev::Klondike::UI
