// Pause, resume and the saving around them: a pause writes the board, the statistics and
// the player data; only later resumes may show an app-open ad; a won deal is counted in
// the statistics file at once; a landed operation writes the board without any pause.
#include "AppFixture.h"
#include "GameData.h"
#include "GameLifeEvent.h"
#include "LevelManager.h"
#include "ScriptedDriver.h"

namespace Dev::Klondike::Testing {
namespace {

using LifeCycleTest = AppFixture;

TEST_F(LifeCycleTest, OnlyLaterResumesMayShowAnAppOpenAd) {
  GameContext& context = StartContext();
  context.OnApplicationPause(true);
  context.OnApplicationPause(false);
  EXPECT_EQ(services.appOpenAds, 0);
  context.OnApplicationPause(true);
  context.OnApplicationPause(false);
  EXPECT_EQ(services.appOpenAds, 1);
  EXPECT_EQ(services.resumes, 2);
}

TEST_F(LifeCycleTest, PauseSavesBoardStatisticsAndPlayerData) {
  GameContext& context = StartContext();
  const int flushes = prefs.store.flushes;
  context.OnApplicationPause(true);
  EXPECT_TRUE(std::filesystem::exists(SavedGame()));
  EXPECT_TRUE(std::filesystem::exists(data / KlondikeStatistic::save_name_draw1));
  EXPECT_TRUE(std::filesystem::exists(data / KlondikeStatistic::save_name_draw3));
  EXPECT_GT(prefs.store.flushes, flushes);
}

TEST_F(LifeCycleTest, WonDealIsInItsDrawModesStatisticsFileAtOnce) {
  GameContext& context = StartContext();
  KlondikeGame& game = *context.klondikeGame;
  game.draw = 3;
  // Every card on the foundations, thirteen to each.
  for (Pile* pile : game.allList) pile->Clear();
  for (Card* card : game.allCards)
    game.foundations[static_cast<std::size_t>((card->id - 1) / 13)].Add(card);
  game.complete = true;
  GameLifeEvent::Instance().OnGameWin(&game);
  KlondikeStatistic stored(KlondikeStatistic::save_name_draw3, data.Path().string());
  ASSERT_EQ(stored.Restore(), KlondikeStatistic::RestoreResult::Restored);
  EXPECT_EQ(stored.winCount, 1);
  EXPECT_EQ(GameData::Instance().WinCount(), 1);
  EXPECT_EQ(GameData::Instance().CurrentWinStreak(), 1);
}

TEST_F(LifeCycleTest, LandedOperationIsSavedWithoutAPause) {
  FirstDealRequest deal;
  deal.randomSeed = 7;
  ASSERT_TRUE(StartGame(deal));
  ASSERT_TRUE(StepUntil([] { return Context().canvasController->IsTableIdle(); }));
  world->StepFrames(2);
  const std::string before = ReadWholeFile(SavedGame().string()).value_or("");
  EXPECT_NE(before.find("\"transformCount\":0"), std::string::npos);
  ScriptedDriver driver(*world, {"stock"});
  ASSERT_TRUE(StepUntil(
      [&] {
        driver.Step();
        return ReadWholeFile(SavedGame().string()).value_or("").find("\"transformCount\":1") !=
               std::string::npos;
      },
      300));
}

TEST_F(LifeCycleTest, WinOnTheTableCountsOnceAndCompletesTheLevel) {
  FirstDealRequest deal;
  deal.levelId = 0;
  ASSERT_TRUE(StartGame(deal));
  KlondikeGame& game = *Context().klondikeGame;
  ASSERT_EQ(game.level, LevelManager::Instance().GetLevel(0));
  ASSERT_TRUE(StepUntil([] { return Context().canvasController->IsTableIdle(); }));
  game.complete = true;
  // A script must not end between the win and its counting.
  EXPECT_FALSE(Context().canvasController->IsTableIdle());
  world->StepFrames(1);
  EXPECT_TRUE(Context().canvasController->IsTableIdle());
  world->StepFrames(2);
  EXPECT_EQ(GameData::Instance().WinCount(), 1);
  EXPECT_TRUE(LevelManager::Instance().IsLevelCompleted(0));
  EXPECT_EQ(LevelManager::Instance().LatestLevel()->id, 1);
  EXPECT_EQ(GameData::Instance().GameCount(), 1);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
