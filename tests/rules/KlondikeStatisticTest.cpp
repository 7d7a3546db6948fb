/*
 * Tests the record of won and lost Klondike deals: how finished deals are added to it, how two
 * records merge, and how it survives a trip through its JSON file. Deals are built by SetDeal and
 * passed to Append, while the arithmetic tests set the fields directly. The file tests put text on
 * disk, by Save or by hand, and Restore it into a separate record, because only the file may carry
 * values across. Whole records are compared through ToJsonObject.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "AtomicFile.h"
#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "KlondikeStatistic.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

// A board whose deal is won or not, with the counters the record reads.
void SetDeal(KlondikeGame& game, bool won, int score, float time = 100, int moves = 50) {
  BoardBuilder builder(game, 1);
  // A lost deal differs only in the spades, which stop at 12, so one card short of a full deck is
  // enough to count as a loss.
  builder.FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, won ? 13 : 12)
      .Done();
  game.score = score;
  game.time = time;
  // Undos count as moves: for moves = 120 the game gets 115 transforms and 5 undos, and the record
  // must show 120.
  game.transformCount = moves - 5;
  game.undoCount = 5;
}

// Gives each test a folder of its own, so records can be written and damaged without touching
// those of another test.
class StatisticFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id, seed and test name together keep test processes running at the same time out of
    // each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("klondike-stats-" + std::to_string(::getpid()) + "-" +
              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder of the same name, and an old record in it would
    // upset the missing-file test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before a
    // Restore reads it.
    std::ofstream(folder / KlondikeStatistic::save_name_draw1) << text;
  }
  // Every call builds a fresh object on the same file, so two records share nothing but what was
  // saved.
  KlondikeStatistic Record() {
    return KlondikeStatistic(KlondikeStatistic::save_name_draw1, folder.string());
  }
  std::filesystem::path folder;
};

TEST(KlondikeStatistic, ANewRecordHoldsItsDefaults) {
  const KlondikeStatistic record("x");
  // Minima start at the largest int and top scores at the smallest, so the first real value beats
  // them. The dump also fixes the key order and the spelling "faildCount", which saved files
  // depend on.
  EXPECT_EQ(record.ToJsonObject().dump(),
            R"({"winCount":0,"faildCount":0,"winMinTime":2147483647,"winMinMove":2147483647,)"
            R"("topStandardScore":-2147483648,"topVegasScore":-2147483648,)"
            R"("topVegasIntegral":-2147483648,"biggestWinStreak":0,"winStreak":0})");
  // With no deals the total is zero, and the rate must be 0 instead of a division by zero.
  EXPECT_EQ(record.WinRate(), 0);
}

TEST(KlondikeStatistic, AFirstWinSetsTheBestTimeAndMoves) {
  KlondikeGame game;
  // The time of 95.7 is cut to 95, not rounded to 96.
  SetDeal(game, true, 640, 95.7F, 120);
  KlondikeStatistic record("x");
  record.Append(game);
  EXPECT_EQ(record.winCount, 1);
  EXPECT_EQ(record.winMinTime, 95);
  EXPECT_EQ(record.winMinMove, 120);
  EXPECT_EQ(record.topStandardScore, 640);
  // Slower, longer and lower scoring than the first win, so none of the three bests may change.
  SetDeal(game, true, 10, 200, 300);
  record.Append(game);
  EXPECT_EQ(record.winMinTime, 95);
  EXPECT_EQ(record.winMinMove, 120);
  EXPECT_EQ(record.topStandardScore, 640);
}

TEST(KlondikeStatistic, StreaksEndOnALoss) {
  KlondikeGame won;
  SetDeal(won, true, 0);
  KlondikeGame lost;
  SetDeal(lost, false, 900);
  KlondikeStatistic record("x");
  for (int k = 0; k < 3; ++k) record.Append(won);
  EXPECT_EQ(record.winStreak, 3);
  // The best streak is only brought up to date when a streak ends: after three wins it is still 0,
  // and the loss below turns it into 3.
  EXPECT_EQ(record.biggestWinStreak, 0);
  record.Append(lost);
  EXPECT_EQ(record.winStreak, 0);
  EXPECT_EQ(record.biggestWinStreak, 3);
  EXPECT_EQ(record.failedCount, 1);
  EXPECT_EQ(record.topStandardScore, 900);  // a lost deal may hold the best score
  EXPECT_EQ(record.WinRate(), 75);
}

TEST(KlondikeStatistic, WinRateIsTheWholePercentage) {
  struct Case {
    int wins;
    int losses;
    int rate;
  };
  // Fractions are dropped: 1 of 3 gives 33 and 2 of 3 gives 66. The 29 of 100 case catches
  // floating point, since 0.29 * 100 is slightly below 29 in a double and would be cut to 28.
  const Case cases[] = {{1, 2, 33}, {0, 0, 0}, {29, 71, 29}, {2, 1, 66}, {5, 0, 100}, {0, 4, 0}};
  for (const Case& c : cases) {
    KlondikeStatistic record("x");
    record.winCount = c.wins;
    record.failedCount = c.losses;
    EXPECT_EQ(record.WinRate(), c.rate) << c.wins << "/" << c.losses;
  }
}

TEST(KlondikeStatistic, FromSumsCountsAndTakesTheBestOfEach) {
  KlondikeStatistic d1("1");
  KlondikeStatistic d3("3");
  d1.winCount = 2;
  d1.failedCount = 1;
  d1.winMinTime = 80;
  d1.winMinMove = 300;
  d1.topStandardScore = 500;
  d1.winStreak = 1;
  // Fields left unset in d3, such as the top score, keep their defaults and must lose against any
  // real value in d1.
  d3.winCount = 4;
  d3.winMinTime = 120;
  d3.winMinMove = 90;
  d3.biggestWinStreak = 4;
  KlondikeStatistic all("all");
  // From overwrites the record it is called on and returns that same object, not a copy.
  EXPECT_EQ(&all.From(d1, d3), &all);
  EXPECT_EQ(all.winCount, 6);
  EXPECT_EQ(all.failedCount, 1);
  EXPECT_EQ(all.winMinTime, 80);
  EXPECT_EQ(all.winMinMove, 90);
  EXPECT_EQ(all.topStandardScore, 500);
  EXPECT_EQ(all.biggestWinStreak, 4);
  EXPECT_EQ(all.winStreak, 1);
  all.Reset();
  // The records are named "all" and "y", so equality also shows that the name is not part of the
  // JSON.
  EXPECT_EQ(all.ToJsonObject(), KlondikeStatistic("y").ToJsonObject());
}

TEST_F(StatisticFile, SavesAndRestoresInTheFileOrder) {
  KlondikeStatistic record = Record();
  record.winCount = 7;
  record.topVegasScore = -3;
  record.winStreak = 2;
  ASSERT_TRUE(record.Save());
  // The file name is spelled out here instead of using the constant, so changing the constant,
  // which would orphan existing records, fails this test.
  const auto text = ReadWholeFile((folder / "KlondikeStastic_draw1").string());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("{\"winCount\":7,\"faildCount\":0,"), 0U);
  KlondikeStatistic restored = Record();
  EXPECT_EQ(restored.Restore(), KlondikeStatistic::RestoreResult::Restored);
  EXPECT_EQ(restored.ToJsonObject(), record.ToJsonObject());
}

TEST_F(StatisticFile, AMissingFileLeavesANewRecord) {
  KlondikeStatistic record = Record();
  EXPECT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Missing);
  EXPECT_EQ(record.winMinTime, KlondikeStatistic::kNoMinimum);
}

TEST_F(StatisticFile, MissingKeysTakeTheirDefaultsAndAZeroBestTimeIsReplaced) {
  Write(R"({"winCount":3,"faildCount":1})");
  KlondikeStatistic record = Record();
  EXPECT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Restored);
  EXPECT_EQ(record.winCount, 3);
  // A missing minimum is read as 0, not as kNoMinimum. Append therefore has to treat 0 as "no best
  // yet", or no later win could ever beat it; here 140 replaces it.
  EXPECT_EQ(record.winMinTime, 0);
  EXPECT_EQ(record.winMinMove, 0);
  EXPECT_EQ(record.topStandardScore, KlondikeStatistic::kNoTop);
  EXPECT_EQ(record.winStreak, 0);
  KlondikeGame game;
  SetDeal(game, true, 0, 140, 200);
  record.Append(game);
  EXPECT_EQ(record.winMinTime, 140);
  EXPECT_EQ(record.winMinMove, 200);
}

TEST_F(StatisticFile, ADamagedFileIsReadAsANewRecord) {
  // Covers broken syntax, a root that is not an object, wrong types and values out of range.
  // 4294967296 is 2^32, which would shrink to a harmless 0 in 32 bits, and -2147483649 is one
  // below the smallest int.
  const char* damaged[] = {
      "",
      "not json",
      R"({"winCount":3,)",
      R"([1,2,3])",
      R"("winCount")",
      R"({"winCount":3,"faildCount":"two"})",
      R"({"winCount":3,"winMinTime":95.5})",
      R"({"winCount":3,"winStreak":4294967296})",
      R"({"winCount":null})",
      R"({"winCount":3,"topStandardScore":-2147483649})",
      R"({"winCount":-1})",
      R"({"winCount":3,"biggestWinStreak":-5})",
      R"({"winCount":3,"winMinMove":-1})",
  };
  for (const char* text : damaged) {
    Write(text);
    KlondikeStatistic record = Record();
    // A value that must disappear: a Restore that reported damage but left the fields alone would
    // otherwise pass.
    record.winCount = 99;
    EXPECT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Damaged) << text;
    EXPECT_EQ(record.ToJsonObject(), KlondikeStatistic("y").ToJsonObject()) << text;
  }
}

// The caps of the reader: special files and a huge or deeply nested file read as damaged
// at once instead of hanging, exhausting memory or overflowing the stack.
TEST_F(StatisticFile, SpecialAndOversizedFilesReadAsDamaged) {
  const std::string path = (folder / KlondikeStatistic::save_name_draw1).string();
  // Opening a pipe for reading normally blocks until a writer appears, and here none ever does.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  KlondikeStatistic fromPipe = Record();
  EXPECT_EQ(fromPipe.Restore(), KlondikeStatistic::RestoreResult::Damaged);
  std::filesystem::remove(path);
  // Reading /dev/zero never reaches an end, so the reader cannot wait for one.
  std::filesystem::create_symlink("/dev/zero", path);
  KlondikeStatistic fromDevice = Record();
  EXPECT_EQ(fromDevice.Restore(), KlondikeStatistic::RestoreResult::Damaged);
  std::filesystem::remove(path);
  // The first text would take a recursive parser 200000 levels deep. The second is well-formed
  // JSON, so no syntax error can be the reason for refusing it.
  for (const std::string& text :
       {std::string(200000, '['), R"({"winCount":1,"x":")" + std::string(100000, 'x') + "\"}"}) {
    Write(text);
    KlondikeStatistic record = Record();
    EXPECT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Damaged);
  }
}

// Counts read at the top of their range stop there when more deals are added.
TEST_F(StatisticFile, CountsAtTheirLimitStayThere) {
  Write(R"({"winCount":2147483647,"faildCount":2147483647,"winStreak":2147483647})");
  KlondikeStatistic record = Record();
  ASSERT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Restored);
  // Both counts are at the int maximum, so their plain sum would overflow; the total is capped
  // instead.
  EXPECT_EQ(record.TotalCount(), 2147483647);
  KlondikeGame won;
  SetDeal(won, true, 0, 140, 200);
  record.Append(won);
  EXPECT_EQ(record.winCount, 2147483647);
  EXPECT_EQ(record.winStreak, 2147483647);
  KlondikeGame lost;
  SetDeal(lost, false, 0, 140, 200);
  record.Append(lost);
  EXPECT_EQ(record.failedCount, 2147483647);
  // The loss hands the capped streak over to the best streak.
  EXPECT_EQ(record.biggestWinStreak, 2147483647);
  KlondikeStatistic all("all");
  all.From(record, record);
  EXPECT_EQ(all.winCount, 2147483647);
  // The rate cannot come from the capped total, which equals the wins alone and would give 100.
  EXPECT_EQ(all.WinRate(), 50);
}

TEST_F(StatisticFile, AnUnreadableRecordIsReadAsNewAndAFailedSaveReportsIt) {
  // A folder in place of the file exists but cannot be read as text, so the result is Damaged and
  // not Missing.
  std::filesystem::create_directories(folder / KlondikeStatistic::save_name_draw1);
  KlondikeStatistic record = Record();
  record.winCount = 5;
  EXPECT_EQ(record.Restore(), KlondikeStatistic::RestoreResult::Damaged);
  EXPECT_EQ(record.winCount, 0);
  // Save does not create missing parent folders; it returns false.
  KlondikeStatistic nowhere("stats", (folder / "missing" / "folder").string());
  EXPECT_FALSE(nowhere.Save());
}

}  // namespace
}  // namespace Dev::Klondike
