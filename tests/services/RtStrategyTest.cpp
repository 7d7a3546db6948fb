#include "RtStrategy.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using Dev::Klondike::Level;
using Dev::Klondike::RtDialogType;
using Dev::Klondike::RtStrategy;

class RtStrategyTest : public ::testing::Test {
 protected:
  RtStrategyTest() {
    rating.facts.latestLevel = [this] { return &latest; };
    rating.SetFile(RtStrategy::FilePath(folder.Path().string(), "1.2.0"));
  }
  RtDialogType DecideAt(int levelId) {
    latest.id = levelId;
    return rating.DecideRtType();
  }

  EngineIoTest::TempFolder folder;
  Level latest{0, {}, 1};
  RtStrategy rating;
};

TEST_F(RtStrategyTest, DecisionPointsAreTheFixedOnesAndEveryFiftiethFrom148) {
  for (const int a : {5, 14, 34, 48, 59, 98, 99, 148, 149, 198, 248, 1048}) {
    EXPECT_TRUE(RtStrategy::IsDecisionPoint(a)) << a;
  }
  for (const int a : {-2, -1, 0, 4, 6, 50, 100, 147, 150, 199}) {
    EXPECT_FALSE(RtStrategy::IsDecisionPoint(a)) << a;
  }
}

TEST_F(RtStrategyTest, APromptOpensAtADecisionPointAndCountsIt) {
  EXPECT_EQ(DecideAt(6), RtDialogType::HighStars);
  EXPECT_EQ(rating.ShowRtCount(), 1);
  EXPECT_EQ(DecideAt(7), RtDialogType::Empty);
  EXPECT_EQ(rating.ShowRtCount(), 1) << "no decision point: nothing changes";
}

TEST_F(RtStrategyTest, AfterTheRatingPageItReturnsEverySecondDecisionPoint) {
  rating.SetUserRted();
  const std::vector<std::pair<int, RtDialogType>> visits = {
      {6, RtDialogType::Empty},       // count 0: even, rated
      {15, RtDialogType::HighStars},  // count 1: odd
      {35, RtDialogType::Empty},      // count 2
      {60, RtDialogType::HighStars},  // count 3
  };
  for (const auto& [levelId, expected] : visits) {
    EXPECT_EQ(DecideAt(levelId), expected) << levelId;
  }
  EXPECT_EQ(rating.ShowRtCount(), 4);
}

TEST_F(RtStrategyTest, TheStateSurvivesInTheVersionFileAndANewVersionStartsAfresh) {
  rating.SetUserRted();
  DecideAt(6);
  ASSERT_TRUE(rating.Save());
  EXPECT_TRUE(std::filesystem::exists(folder / "1.2.0_RtStrategy.data"));

  RtStrategy again;
  again.SetFile(RtStrategy::FilePath(folder.Path().string(), "1.2.0"));
  again.Restore();
  EXPECT_TRUE(again.UserRted());
  EXPECT_EQ(again.ShowRtCount(), 1);

  RtStrategy newVersion;
  newVersion.SetFile(RtStrategy::FilePath(folder.Path().string(), "1.3.0"));
  newVersion.Restore();
  EXPECT_FALSE(newVersion.UserRted());
  EXPECT_EQ(newVersion.ShowRtCount(), 0);
}

TEST_F(RtStrategyTest, ADamagedFileReadsAsNothingStored) {
  for (const char* text : {"{not json", "[1,2]", "{\"show_rt_count\":\"many\",\"user_rted\":7}"}) {
    SCOPED_TRACE(text);
    EngineIoTest::TempFolder::Write(folder / "1.2.0_RtStrategy.data", text);
    rating.Restore();
    EXPECT_FALSE(rating.UserRted());
    EXPECT_EQ(rating.ShowRtCount(), 0);
    EXPECT_EQ(DecideAt(6), RtDialogType::HighStars);
  }
}

}  // namespace
