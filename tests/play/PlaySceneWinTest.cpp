#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "AdStrategy.h"
#include "DialogBundles.h"
#include "GameData.h"
#include "GameLifeEvent.h"
#include "KlondikeGame.h"
#include "LevelManager.h"
#include "MemoryPreferenceStore.h"
#include "PauseDialog.h"
#include "Pcg32.h"
#include "PersistenceData.h"
#include "PlaneAnimationDialog.h"
#include "PlayLayout.h"
#include "PlayScene.h"
#include "ServiceFakes.h"
#include "Sight.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

Engine::GameObject* MakeCanvas(Engine::GameObject* object) {
  object->AddComponent<Engine::CanvasScaler>();
  object->AddComponent<Engine::Canvas>();
  object->rectTransform().SetSizeDelta({1080, 1920});
  return object;
}

std::string LevelText(int count) {
  std::string board;
  for (int i = 1; i <= 52; ++i) board += (i > 1 ? "|" : "") + std::to_string(i);
  std::string text = "[";
  for (int i = 0; i < count; ++i)
    text += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"draw":1,"board":")" +
            board + "\"}";
  return text + "]";
}

// A tour of one theme: a sight of five levels, then a sight of one.
void SetUpTour() {
  LevelManager::Instance().Setup(
      R"({"theme":[{"id":0,"start_level":0,"end_level":5,"bg_image_type":0}]})", LevelText(6),
      [](const std::string& path) -> std::string {
        if (path != "theme_config/theme/theme_0.json") return "";
        return R"({"sight":[{"image_name":"a","start_level":0,"end_level":4},
                            {"image_name":"b","start_level":5,"end_level":5}]})";
      });
}

// A level of the tour one automatic completion away from its win, on the play screen with
// the victory dialog's bundle at hand; the map's entries write down where play went.
class PlaySceneWin : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCard::ClearAnimationStatus();
    std::ifstream in(std::string(KLONDIKE_TEST_LAYOUTS) + "/victorydialog.layout.json");
    std::stringstream layout;
    layout << in.rdbuf();
    ASSERT_TRUE(dialogs.Offer(UI::VictoryDialog::bundle_name, layout.str()));
    MakeCanvas(dialogs.host->gameObject());
    SetUpTour();
    Engine::GameObject* screen =
        world.CreateObject("PlayScene", MakeCanvas(world.CreateObject("Canvas")));
    screen->rectTransform().SetAnchorMin({0, 0});
    screen->rectTransform().SetAnchorMax({1, 1});
    world.StepFrames(1);
    play = screen->AddComponent<PlayScene>();
    play->klondikeGame = &game;
    play->random = &random;
    play->showMap = [this](const Level* level) {
      route.push_back("map " + (level ? std::to_string(level->id) : "latest"));
    };
    play->showAfterLevelComplete = [this](const Level& current, const Level& next) {
      route.push_back("after level " + std::to_string(current.id) + "->" + std::to_string(next.id));
    };
    play->showAfterUnlockSight = [this](const Level& current, const Level& next, float delay) {
      route.push_back("after sight " + std::to_string(current.id) + "->" + std::to_string(next.id) +
                      " in " + std::to_string(delay).substr(0, 3));
    };
    DealNearlyWon(2);
    play->BuildContent(Testing::LoadPlayLayout(world, *screen), true, false);
    play->DisplayGame();
    world.StepFrames(1);
  }
  void TearDown() override { GameCard::ClearAnimationStatus(); }
  // Every suit face up in its own column, king at the bottom; two diamonds in the stock.
  void DealNearlyWon(int levelId) {
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.draw = 1;
    game.NewGame(board);
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 13; rank >= 1; --rank) {
        Card* card = game.GetCard(rank + suit * 13);
        const bool inStock = suit == 3 && rank >= 12;
        card->faceUp = !inStock;
        card->MoveTo(inStock ? game.stock : game.tableaus[static_cast<std::size_t>(suit)]);
      }
    }
    game.level = LevelManager::Instance().GetLevel(levelId);
    game.levelId = levelId;
  }
  // Where play went, the plane's flight first when it flies.
  std::vector<std::string> Route() const {
    std::vector<std::string> seen;
    if (UI::FindDescendant(*dialogs.host->gameObject(), UI::PlaneAnimationDialog::bundle_name))
      seen.push_back("plane");
    seen.insert(seen.end(), route.begin(), route.end());
    return seen;
  }
  void Continue() {
    UI::VictoryDialog* victory = play->victoryDialog.Get();
    ASSERT_NE(victory, nullptr);
    world.StepSeconds(4.0f);
    ASSERT_TRUE(victory->ButtonsShown());
    world.eventSystem().TapCenterOf(*victory->nextLevelBtn->gameObject());
    world.StepFrames(1);
  }
  void Win() {
    world.eventSystem().TapCenterOf(*play->autoCompleteBtn->gameObject());
    world.StepSeconds(10.0f);
    ASSERT_TRUE(game.complete);
  }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Testing::DialogBundles dialogs{world};
  KlondikeGame game;
  Pcg32 random{3};
  PlayScene* play = nullptr;
  std::vector<std::string> route;
};

TEST_F(PlaySceneWin, AWinCountsOnceAndOpensTheVictoryDialogOfItsLevel) {
  const int wins = GameData::Instance().WinCount();
  Win();
  EXPECT_EQ(GameData::Instance().WinCount(), wins + 1);
  UI::VictoryDialog* victory = play->victoryDialog.Get();
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->level, LevelManager::Instance().GetLevel(2));
  world.StepSeconds(5.0f);
  EXPECT_EQ(victory->ProgressText(), "3/5");
  play->CountWin();
  EXPECT_EQ(GameData::Instance().WinCount(), wins + 1) << "counted twice";
}

TEST_F(PlaySceneWin, ContinueLeadsToTheNextLevelAndTheDialogFadesAway) {
  Win();
  UI::VictoryDialog* victory = play->victoryDialog.Get();
  Continue();
  EXPECT_EQ(route, std::vector<std::string>{"after level 2->3"});
  EXPECT_FALSE(play->IsShowing());
  EXPECT_EQ(play->victoryDialog.Get(), nullptr);
  Engine::WeakRef<Engine::GameObject> root(victory->gameObject());
  world.StepSeconds(0.7f);
  world.StepFrames(2);
  EXPECT_FALSE(root.IsAlive());
}

struct RouteCase {
  const char* name;
  int levelId;
  bool completedBefore;
  std::vector<std::string> route;
};

class WinRoute : public PlaySceneWin, public ::testing::WithParamInterface<RouteCase> {};

// Continue leads to the next level; the plane flies first to a sight reached for the first
// time; after the tour's last level the map shows its sight.
TEST_P(WinRoute, ContinueGoesWhereTheTourLeads) {
  const RouteCase& c = GetParam();
  if (c.completedBefore) {
    Zara::Dev::PersistenceData::SetBool(
        LevelManager::KEY_LEVEL_COMPLETE_STATUS_PREFIX + std::to_string(c.levelId), true);
  }
  DealNearlyWon(c.levelId);
  play->DisplayGame();
  world.StepFrames(1);
  ASSERT_TRUE(dialogs.Offer(UI::PlaneAnimationDialog::bundle_name,
                            Testing::LayoutText("planeanimationdialog.layout.json")));
  Win();
  Continue();
  EXPECT_EQ(Route(), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Tour, WinRoute,
    ::testing::Values(RouteCase{"FirstOfASight", 0, false, {"after level 0->1"}},
                      RouteCase{"LastOfASight", 4, false, {"plane", "after sight 4->5 in 2.5"}},
                      RouteCase{"LastOfASightReplayed", 4, true, {"after level 4->5"}},
                      RouteCase{"LastOfTheTour", 5, false, {"map 5"}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

struct InterCase {
  const char* name;
  int latestLevelId;
  int winsBefore;
  bool showsOnButtons;   // 1.3 s after the buttons are up
  bool showsOnContinue;  // between continue and the way on
};

// Past the first levels an interstitial comes between the victory dialog and the next
// level: at once on continue while the player has won little, later on 1.3 s after the
// buttons are up, and then not again on continue.
class WinInterstitial : public PlaySceneWin, public ::testing::WithParamInterface<InterCase> {
 protected:
  void SetUp() override {
    PlaySceneWin::SetUp();
    const InterCase& c = GetParam();
    AdStrategy& strategy = AdStrategy::Instance();
    strategy.facts.latestLevel = [id = c.latestLevelId] {
      return LevelManager::Instance().GetLevel(id);
    };
    strategy.runOnMainLoop = [](std::function<void()> task) { task(); };
    strategy.SetConfigClient(&ads);
    ads.interLoaded = true;
    GameData::Instance().SetWinCount(c.winsBefore);
  }
  void TearDown() override {
    AdStrategy& strategy = AdStrategy::Instance();
    strategy.SetConfigClient(nullptr);
    strategy.runOnMainLoop = nullptr;
    strategy.facts.latestLevel = nullptr;
    PlaySceneWin::TearDown();
  }
  ServicesTest::FakeAdClient ads;
};

TEST_P(WinInterstitial, ComesWhereTheRulesPlaceIt) {
  const InterCase& c = GetParam();
  Win();
  UI::VictoryDialog* victory = play->victoryDialog.Get();
  ASSERT_NE(victory, nullptr);
  world.StepSeconds(5.5f);  // buttons up, then 1.3 s more
  EXPECT_EQ(ads.interShows, c.showsOnButtons ? 1 : 0);
  if (c.showsOnButtons) ads.listener.onInterstitialClosed();
  world.eventSystem().TapCenterOf(*victory->nextLevelBtn->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(ads.interShows, (c.showsOnButtons ? 1 : 0) + (c.showsOnContinue ? 1 : 0));
  EXPECT_EQ(route.empty(), c.showsOnContinue) << "the way on waits for the interstitial";
  if (c.showsOnContinue) ads.listener.onInterstitialClosed();
  world.StepFrames(1);
  EXPECT_EQ(route, std::vector<std::string>{"after level 2->3"});
}

INSTANTIATE_TEST_SUITE_P(Rules, WinInterstitial,
                         ::testing::Values(InterCase{"FirstLevels", 3, 0, false, false},
                                           InterCase{"FewWins", 4, 0, false, true},
                                           InterCase{"ManyWins", 4, 20, true, false}),
                         [](const ::testing::TestParamInfo<InterCase>& info) {
                           return std::string(info.param.name);
                         });

// The pause dialog's buttons, tapped once the dialog is up.
class Pause : public PlaySceneWin {
 protected:
  void SetUp() override {
    PlaySceneWin::SetUp();
    ASSERT_TRUE(dialogs.Offer(UI::PauseDialog::bundle_name,
                              Testing::LayoutText("pausedialog.layout.json")));
  }
  // The dialog's own canvas lies under the screen's here, so its buttons are pressed as such.
  void TapInDialog(const char* name) {
    Engine::GameObject* object = UI::FindDescendant(*dialogs.host->gameObject(), name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Engine::Button>()->onClick.Invoke();
    world.StepSeconds(0.5f);
  }
  void OpenPause() {
    world.eventSystem().TapCenterOf(*play->gameUI->pauseBtn->gameObject());
    world.StepSeconds(0.5f);
    ASSERT_EQ(dialogs.manager->DialogNames(), std::vector<std::string>{"pausedialog"});
  }
};

// A replay counts a game and ends the deal it gives up: the streak is over.
TEST_F(Pause, ReplayCountsAGameAndEndsTheDealGivenUp) {
  GameData& data = GameData::Instance();
  data.SetCurrentWinStreak(3);
  const int games = data.GameCount();
  int ended = 0;
  GameLifeEvent::Instance().addToStatistics = [&ended](const KlondikeGame&) { ++ended; };
  OpenPause();
  TapInDialog("replayBtn");
  GameLifeEvent::Instance().addToStatistics = nullptr;
  EXPECT_EQ(data.GameCount(), games + 1);
  EXPECT_EQ(data.CurrentWinStreak(), 0);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(dialogs.manager->DialogNames().empty());
}

// Past the first levels a replay may bring an interstitial; the deal is dealt once it closes.
TEST_F(Pause, AReplayDealsOnceItsInterstitialCloses) {
  ServicesTest::FakeAdClient ads;
  ads.interLoaded = true;
  AdStrategy& strategy = AdStrategy::Instance();
  strategy.facts.latestLevel = [] { return LevelManager::Instance().GetLevel(4); };
  strategy.runOnMainLoop = [](std::function<void()> task) { task(); };
  strategy.SetConfigClient(&ads);
  OpenPause();
  TapInDialog("replayBtn");
  EXPECT_EQ(ads.interShows, 1);
  EXPECT_FALSE(play->playGameScene->AnyCardAnimating()) << "dealt under the interstitial";
  ads.listener.onInterstitialClosed();
  world.StepSeconds(0.3f);
  EXPECT_TRUE(play->playGameScene->AnyCardAnimating());
  strategy.SetConfigClient(nullptr);
  strategy.runOnMainLoop = nullptr;
  strategy.facts.latestLevel = nullptr;
}

TEST_F(Pause, TheMapEndsTheDealAndShowsTheMapAtItsLevel) {
  int ended = 0;
  GameLifeEvent::Instance().addToStatistics = [&ended](const KlondikeGame&) { ++ended; };
  OpenPause();
  TapInDialog("mapBtn");
  GameLifeEvent::Instance().addToStatistics = nullptr;
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(route, std::vector<std::string>{"map 2"});
  EXPECT_FALSE(play->IsShowing());
}

// The deal's clock stands while the dialog is open and goes on once it is closed.
TEST_F(Pause, TheClockStandsWhileTheDialogIsOpen) {
  play->StartTimeRecord();
  world.StepSeconds(2.2f);
  OpenPause();
  const float paused = game.time;
  world.StepSeconds(3.0f);
  EXPECT_EQ(game.time, paused);
  EXPECT_FALSE(play->RecordingTime());
  TapInDialog("continueBtn");
  EXPECT_TRUE(play->RecordingTime());
  EXPECT_GT(game.time, paused);
}

// After a win the controls make way: the top panel and pause slide out, the tool bar goes.
TEST_F(PlaySceneWin, TheControlsLeaveForTheVictoryDialog) {
  const float topY = play->gameUI->topPanel->anchoredPosition().y;
  Win();
  EXPECT_FALSE(play->gameUI->opBar->gameObject()->activeInHierarchy());
  EXPECT_GE(play->gameUI->topPanel->anchoredPosition().y,
            topY + play->gameUI->TopPanelHeight() - 0.5f);
  EXPECT_FALSE(play->gameUI->pauseBtn->interactable());
  EXPECT_EQ(play->gameUI->pauseRtf->anchoredPosition().x, -UI::GameUI::pause_shown_x);
  Engine::RectTransform& coins = play->gameUI->coinCountView->rectTransform();
  EXPECT_EQ(coins.anchoredPosition().x, -UI::GameUI::coin_count_shown_x);
  EXPECT_TRUE(coins.gameObject()->activeSelf()) << "the counter waits off screen";
}

struct RestoreCase {
  const char* name;
  int savedLevelId;
  bool inCatalogue;
  const char* label;
  const char* title;               // of the victory dialog (no text table here: the key)
  std::vector<std::string> route;  // after the win's continue
};

class Restore : public PlaySceneWin, public ::testing::WithParamInterface<RestoreCase> {};

// A saved deal finds its level again by id; a level the catalogue does not hold leaves it a
// free deal that is still played and won, and the map then opens at the latest level.
TEST_P(Restore, TheSavedDealFindsItsLevelOrIsPlayedAsAFreeDeal) {
  const RestoreCase& c = GetParam();
  DealNearlyWon(0);
  game.level = nullptr;  // as read from the file
  game.levelId = c.savedLevelId;
  play->RestoreGame();
  world.StepFrames(1);
  EXPECT_EQ(game.level != nullptr, c.inCatalogue);
  EXPECT_EQ(play->gameUI->levelTxt->text(), c.label);
  Win();
  EXPECT_EQ(LevelManager::Instance().IsLevelCompleted(c.savedLevelId), c.inCatalogue);
  ASSERT_NE(play->victoryDialog.Get(), nullptr);
  EXPECT_EQ(play->victoryDialog.Get()->completeTxt->text(), c.title);
  Continue();
  EXPECT_EQ(route, c.route);
}

INSTANTIATE_TEST_SUITE_P(
    SavedLevel, Restore,
    ::testing::Values(RestoreCase{"InTheCatalogue",
                                  2,
                                  true,
                                  "Level 3",
                                  "victory_dialog_level_complete",
                                  {"after level 2->3"}},
                      RestoreCase{
                          "NotInTheCatalogue", 99, false, "", "play_solved", {"map latest"}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dev::Klondike
