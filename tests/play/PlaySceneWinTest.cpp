#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "DialogBundles.h"
#include "GameData.h"
#include "GameLifeEvent.h"
#include "KlondikeGame.h"
#include "MemoryPreferenceStore.h"
#include "Pcg32.h"
#include "PlayScene.h"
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

// The third level of a five-level sight, one automatic completion away from its win, on
// the play screen with the victory dialog's bundle at hand.
class PlaySceneWin : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCard::ClearAnimationStatus();
    std::ifstream in(std::string(KLONDIKE_TEST_LAYOUTS) + "/victorydialog.layout.json");
    std::stringstream layout;
    layout << in.rdbuf();
    ASSERT_TRUE(dialogs.Offer(UI::VictoryDialog::bundle_name, layout.str()));
    MakeCanvas(dialogs.host->gameObject());
    for (int id = 0; id < 5; ++id) {
      levels.push_back(std::make_unique<Level>(id, std::vector<int32_t>{}, 1));
      levels.back()->parent = &sight;
      sight.levels.push_back(levels.back().get());
    }
    Engine::GameObject* screen =
        world.CreateObject("PlayScene", MakeCanvas(world.CreateObject("Canvas")));
    screen->rectTransform().SetAnchorMin({0, 0});
    screen->rectTransform().SetAnchorMax({1, 1});
    world.StepFrames(1);
    play = screen->AddComponent<PlayScene>();
    play->klondikeGame = &game;
    play->random = &random;
    play->onWinDlgNewGame = [this] { ++nextDeals; };
    DealNearlyWon();
    play->BuildContent(true, false);
    play->DisplayGame();
    world.StepFrames(1);
  }
  void TearDown() override { GameCard::ClearAnimationStatus(); }
  // Every suit face up in its own column, king at the bottom; two diamonds in the stock.
  void DealNearlyWon() {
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
    game.level = levels[2].get();
    game.levelId = 2;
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
  Sight sight;
  std::vector<std::unique_ptr<Level>> levels;
  PlayScene* play = nullptr;
  int nextDeals = 0;
};

TEST_F(PlaySceneWin, AWinCountsOnceAndOpensTheVictoryDialogOfItsLevel) {
  const int wins = GameData::Instance().WinCount();
  Win();
  EXPECT_EQ(GameData::Instance().WinCount(), wins + 1);
  UI::VictoryDialog* victory = play->victoryDialog.Get();
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->level, levels[2].get());
  world.StepSeconds(5.0f);
  EXPECT_EQ(victory->ProgressText(), "3/5");
  play->CountWin();
  EXPECT_EQ(GameData::Instance().WinCount(), wins + 1) << "counted twice";
}

TEST_F(PlaySceneWin, ContinueLeadsToTheNextDealAndTheDialogFadesAway) {
  Win();
  UI::VictoryDialog* victory = play->victoryDialog.Get();
  ASSERT_NE(victory, nullptr);
  world.StepSeconds(4.0f);
  ASSERT_TRUE(victory->ButtonsShown());
  world.eventSystem().TapCenterOf(*victory->nextLevelBtn->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(nextDeals, 1);
  EXPECT_EQ(play->victoryDialog.Get(), nullptr);
  Engine::WeakRef<Engine::GameObject> root(victory->gameObject());
  world.StepSeconds(0.7f);
  world.StepFrames(2);
  EXPECT_FALSE(root.IsAlive());
}

// A replay counts a game and ends the deal it gives up: the streak is over.
TEST_F(PlaySceneWin, AReplayCountsAGameAndEndsTheDealGivenUp) {
  GameData& data = GameData::Instance();
  data.SetCurrentWinStreak(3);
  const int games = data.GameCount();
  int ended = 0;
  GameLifeEvent::Instance().addToStatistics = [&ended](const KlondikeGame&) { ++ended; };
  world.eventSystem().TapCenterOf(*play->gameObject()->Find("ToolBar/ReplayButton"));
  world.StepFrames(1);
  GameLifeEvent::Instance().addToStatistics = nullptr;
  EXPECT_EQ(data.GameCount(), games + 1);
  EXPECT_EQ(data.CurrentWinStreak(), 0);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Dev::Klondike
