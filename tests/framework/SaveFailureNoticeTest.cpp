// A failed save is told to the player once per run of failures (and again when the
// reason changes), logged as an error every time, and a later success ends the run.
#include <gtest/gtest.h>

#include "SaveFailureNotice.h"
#include "Toast.h"

namespace Zara::Dev {
namespace {

TEST(SaveFailureNotice, ToastsOncePerRunOfFailuresAndSaysWhy) {
  std::vector<std::string> shown;
  Toast::SetPresenter([&](const std::string& text, float) { shown.push_back(text); });
  SaveFailureNotice notice;
  EXPECT_TRUE(notice.Report("the game", true, ""));
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(notice.Report("the game", false, "the disk is full"));
  EXPECT_FALSE(notice.Report("the game", false, "the disk is full"));
  EXPECT_TRUE(notice.Failing());
  ASSERT_EQ(shown, std::vector<std::string>{"The game could not be saved: the disk is full."});
  EXPECT_FALSE(notice.Report("the game", false, "the data folder may not be written to"));
  EXPECT_EQ(shown.size(), 2U) << "a new reason is told again";
  EXPECT_TRUE(notice.Report("the game", true, ""));
  EXPECT_FALSE(notice.Failing());
  EXPECT_FALSE(notice.Report("the statistics", false, ""));
  EXPECT_EQ(shown.back(), "The statistics could not be saved: the file could not be written.");
  EXPECT_EQ(Toast::LastShown(), shown.back());
  Toast::SetPresenter(nullptr);
}

}  // namespace
}  // namespace Zara::Dev
