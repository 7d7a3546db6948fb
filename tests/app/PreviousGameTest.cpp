// A deal asked for on the command line keeps an unfinished saved game beside it, and only
// an unfinished one: a finished, an empty or a damaged file is not worth keeping.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AtomicFile.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "PreviousGame.h"

namespace Dev::Klondike {
namespace {

class PreviousGame : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("klondike-previous-" + std::to_string(::getpid()));
  std::string path = (folder / "lastGame.data").string();
  std::string previous = path + kPreviousGameSuffix;
};

TEST_F(PreviousGame, KeepsAnUnfinishedGame) {
  KlondikeGame game;
  game.draw = 1;
  Pcg32 random(5);
  game.RandomGame(random);
  game.PushCardTransforms(game.Draw());
  ASSERT_TRUE(game.Save(path));
  EXPECT_TRUE(KeepUnfinishedGame(path));
  EXPECT_EQ(ReadWholeFile(previous), ReadWholeFile(path));
}

TEST_F(PreviousGame, KeepsNothingElse) {
  EXPECT_FALSE(KeepUnfinishedGame(path)) << "no saved game";
  KlondikeGame won;
  won.draw = 1;
  Pcg32 random(5);
  won.RandomGame(random);
  won.complete = true;
  ASSERT_TRUE(won.Save(path));
  EXPECT_FALSE(KeepUnfinishedGame(path)) << "a finished deal";
  std::ofstream(path) << "{\"draw\": 1, \"gameBo";
  EXPECT_FALSE(KeepUnfinishedGame(path)) << "a damaged file";
  EXPECT_FALSE(std::filesystem::exists(previous));
}

}  // namespace
}  // namespace Dev::Klondike
