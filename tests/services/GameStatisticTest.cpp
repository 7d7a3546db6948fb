#include "GameStatistic.h"

#include <gtest/gtest.h>

#include "AttributionEventTracker.h"
#include "KlondikeGame.h"
#include "MemoryPreferenceStore.h"
#include "ServiceFakes.h"
#include "Sight.h"

namespace {

using Dev::Klondike::DifficultyExperimentEnum;
using Dev::Klondike::GameData;
using Dev::Klondike::GameStatistic;
using Dev::Klondike::InterAdType;
using Dev::Klondike::Level;
using Dev::Klondike::RewardVideoType;
using Params = Zara::Dev::EventParams;

class GameStatisticTest : public ::testing::Test {
 protected:
  GameStatisticTest() {
    GameStatistic::sink = &sink;
    GameStatistic::facts.currentLevel = [this] { return current; };
  }
  ~GameStatisticTest() override {
    GameStatistic::sink = nullptr;
    GameStatistic::facts = {};
  }
  const ServicesTest::RecordedEvent& Only() {
    EXPECT_EQ(sink.events.size(), 1u);
    static const ServicesTest::RecordedEvent none;
    return sink.events.empty() ? none : sink.events.back();
  }

  Zara::Dev::Testing::AttachedStore store;
  ServicesTest::RecordingSink sink;
  Level level{11, {}, 1};
  const Level* current = &level;
};

TEST_F(GameStatisticTest, EventsCarryTheirParametersInOrder) {
  Level first{0, {}, 1};
  Dev::Klondike::Sight sight;
  sight.idInAll = 4;
  struct Case {
    std::function<void()> log;
    std::string name;
    Params params;
  };
  const std::vector<Case> cases = {
      {[] { GameStatistic::LogUseUndo(); }, "tool_used", {{"para_1", "undo"}, {"para_2", "12"}}},
      {[] { GameStatistic::LogUseMagic(); }, "tool_used", {{"para_1", "magic"}, {"para_2", "12"}}},
      {[] { GameStatistic::LogInterClick(InterAdType::_1_3s_after_win_page); },
       "inter_click",
       {{"para_1", "1.3s_after_win_page"}, {"para_2", "12"}}},
      {[] { GameStatistic::LogRewardVideoComplete(RewardVideoType::insufficient_coin_undo); },
       "reward_complete",
       {{"para_1", "insufficient_coin_undo"}, {"para_2", "12"}}},
      {[] { GameStatistic::LogRewardVideoClick(RewardVideoType::none); },
       "reward_click",
       {{"para_1", ""}, {"para_2", "12"}}},
      {[] { GameStatistic::LogInsufficientCoinDialogShow(2); },
       "insufficient_coin_dlg_show",
       {{"para_1", "insufficient_coin_shuffle"}}},
      {[] { GameStatistic::LogInsufficientCoinDialogClick(9); },
       "insufficient_coin_dlg_click",
       {{"para_1", ""}}},
      {[] { GameStatistic::LogWinPageCoinBtnShow(); },
       "win_page_coin_btn_show",
       {{"para_1", "12"}}},
      {[] { GameStatistic::LogLaunch(7); }, "App_Launch", {{"para_1", "7"}}},
      {[] { GameStatistic::LogOpenFromNotification(21, 3); },
       "Open_from_notification",
       {{"para_1", "21"}, {"para_2", "3"}}},
      {[] { GameStatistic::LogDifficultyExperiment(DifficultyExperimentEnum::D); },
       "experiment",
       {{"para_1", "user_difficulty_D"}}},
      {[] { GameStatistic::LogDifficultyExperiment(DifficultyExperimentEnum::None); },
       "experiment",
       {{"para_1", "user_difficulty_Unknown"}}},
      {[&] { GameStatistic::LogStartGame(&first); }, "start_game", {{"para_1", "1"}}},
      {[] { GameStatistic::LogStartGame(nullptr); }, "start_game", {{"para_1", "unknown"}}},
      {[&] { GameStatistic::LogVictoryDialogRewardBtnClick(&first); },
       "double_btn_click",
       {{"para_1", "1"}}},
      {[&] { GameStatistic::LogSetWallpaperClick(&sight); },
       "set_wallpaper_click",
       {{"para_1", "5"}}},
      {[&] { GameStatistic::LogPassLevel(&first, 3, 4); },
       "pass_level",
       {{"para_1", "1"}, {"para_2", "3"}, {"para_3", "4"}}},
      {[] { GameStatistic::OfferwallAttributionChanged(false); },
       "offerwall_attribution_changed",
       {{"para_1", "yes2no"}}},
      {[] { GameStatistic::FirstPurchaseAttribution(true); },
       "offerwall_attribution",
       {{"para_1", "yes"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.events.clear();
    c.log();
    const auto& event = Only();
    EXPECT_EQ(event.name, c.name);
    EXPECT_EQ(event.params, c.params);
  }
}

TEST_F(GameStatisticTest, TheFirstSightOfTheCatalogueIsNumberZero) {
  Dev::Klondike::Sight first;
  first.idInAll = -1;
  GameStatistic::LogSaveSceneShow(&first);
  EXPECT_EQ(Only().params, (Params{{"para_1", "0"}}));
}

TEST_F(GameStatisticTest, AnEventWithoutTheCurrentLevelSaysUnknown) {
  current = nullptr;
  GameStatistic::LogUseHint();
  EXPECT_EQ(Only().params, (Params{{"para_1", "hint"}, {"para_2", "unknown"}}));
}

TEST_F(GameStatisticTest, TheExperimentParameterComesLastForGroupsCAndDOnly) {
  struct Case {
    DifficultyExperimentEnum group;
    std::optional<std::string> suffix;
  };
  const std::vector<Case> cases = {
      {DifficultyExperimentEnum::Unspecific, std::nullopt},
      {DifficultyExperimentEnum::None, std::nullopt},
      {DifficultyExperimentEnum::C, "C"},
      {DifficultyExperimentEnum::D, "D"},
  };
  Dev::Klondike::KlondikeGame game;
  game.level = &level;
  game.complete = true;
  game.useMagicCount = 1;
  game.shuffleCount = 2;
  game.undoCount = 3;
  game.hintCount = 4;
  GameData::Instance().SetSoundEffect(false);
  GameData::Instance().SetLeftHand(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.group));
    GameData::Instance().SetDifficultyExperimentType(c.group);
    sink.events.clear();
    GameStatistic::LogGameFinish(game);
    GameStatistic::LogInterShow(InterAdType::restart_game);
    GameStatistic::LogRewardVideoPlay(RewardVideoType::win_page);
    ASSERT_EQ(sink.events.size(), 3u);
    Params finish{{"para_1", "1"}, {"para_2", "12"}, {"para_3", "1"}, {"para_4", "2"},
                  {"para_5", "3"}, {"para_6", "4"},  {"para_7", "0"}, {"para_8", "1"}};
    Params inter{{"para_1", "restart_game"}, {"para_2", "12"}};
    Params reward{{"para_1", "win_page"}, {"para_2", "12"}};
    if (c.suffix) {
      finish.emplace_back("para_9", "game_difficulty_" + *c.suffix);
      inter.emplace_back("para_3", "inter_difficulty_" + *c.suffix);
      reward.emplace_back("para_3", "reward_difficulty_" + *c.suffix);
    }
    EXPECT_EQ(sink.events[0].name, "game_state_1");
    EXPECT_EQ(sink.events[0].params, finish);
    EXPECT_EQ(sink.events[1].name, "inter_play");
    EXPECT_EQ(sink.events[1].params, inter);
    EXPECT_EQ(sink.events[2].name, "reward_play");
    EXPECT_EQ(sink.events[2].params, reward);
  }
}

TEST_F(GameStatisticTest, AnEmptyInterstitialTypeIsAnEmptyText) {
  GameStatistic::LogInterShow(InterAdType::none);
  EXPECT_EQ(Only().params.at(0), (std::pair<std::string, std::string>{"para_1", ""}));
}

TEST_F(GameStatisticTest, WithoutASinkNothingFails) {
  GameStatistic::sink = nullptr;
  GameStatistic::LogUseShuffle();
  EXPECT_TRUE(sink.events.empty());
}

TEST(AttributionEventTrackerTest, OnlyTheMilestoneWinCountsReport) {
  ServicesTest::RecordingSink sink;
  Dev::Klondike::AttributionEventTracker::sink = &sink;
  for (int wins = 0; wins <= 600; ++wins) Dev::Klondike::AttributionEventTracker::LogWinCount(wins);
  Dev::Klondike::AttributionEventTracker::sink = nullptr;
  EXPECT_EQ(sink.tokens, (std::vector<std::string>{"wins_10", "wins_20", "wins_50", "wins_120",
                                                   "wins_250", "wins_500"}));
}

}  // namespace
