// A level text given on the command line: a level of the wrong shape is refused with the
// reason (fields of the wrong JSON type used to abort the program), a good one is dealt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelSource.h"

namespace Dev::Klondike {
namespace {

// Joins the card numbers 1 to 52 with bars, giving "1|2|...|52"; the first number gets no bar
// before it.
std::string Board() {
  std::string text;
  for (int i = 1; i <= 52; ++i) text += (i > 1 ? "|" : "") + std::to_string(i);
  return text;
}

class LevelSource : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  std::optional<Level> Read(const std::string& text, int id, std::string& error) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before ReadLevel opens it.
    std::ofstream(path, std::ios::binary) << text;
    return ReadLevel(path, id, error);
  }
  // The process id keeps test processes that run at the same time from sharing a file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("klondike-level-source-" + std::to_string(::getpid()) + ".json");
};

TEST_F(LevelSource, ReadsTheLevelWithTheId) {
  std::string error;
  // Level 0 has a board of one card, yet level 1 is still read; the draw of 3 shows which entry
  // came back.
  const auto level = Read(
      R"([{"id":0,"draw":1,"board":"1"},{"id":1,"draw":3,"board":")" + Board() + "\"}]", 1, error);
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->draw, 3);
}

TEST_F(LevelSource, RefusesDamagedLevelsSayingWhy) {
  const std::string board = "\"" + Board() + "\"";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // 4294967297 is 2^32 + 1, which cut to 32 bits would become 1 and pass for the wanted id.
  const Case cases[] = {
      {"an id as text", R"([{"id":"1","draw":1,"board":)" + board + "}]", "no level 1"},
      {"an id past 32 bits", R"([{"id":4294967297,"draw":1,"board":)" + board + "}]", "no level 1"},
      {"a draw as text", R"([{"id":1,"draw":"3","board":)" + board + "}]", "damaged"},
      {"a draw of 2", R"([{"id":1,"draw":2,"board":)" + board + "}]", "damaged"},
      {"a board as a list", R"([{"id":1,"draw":1,"board":[1,2]}])", "damaged"},
      {"not a list", R"({"id":1})", "not a list"},
      {"nested past the bound", std::string(100000, '['), "nests deeper"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, 1, error).has_value()) << c.what;
    // Every case is refused, so only the reason shows that the intended check did it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace Dev::Klondike
