/*
 * Tests saving a running deal to a JSON file and restoring it. PlaySomeMoves builds a deal with
 * history and counters, Save writes it, and a second game restores it and is compared pile by
 * pile. The other tests make the write fail, damage the text or push counters to their limits.
 * They hold the code to two rules: a failed save keeps the old file, and a failed restore leaves
 * an empty board. Restore's outcome is read from IsEmpty and the captured log lines.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>

#include "AtomicFile.h"
#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "RulesLog.h"
#include "ScoreStrategy.h"

namespace Dev::Klondike {
namespace {

using Json = nlohmann::ordered_json;
using Testing::WholeBoardText;

// Owns a folder for each test and collects the log lines written meanwhile, since some tests check
// what was logged.
class SavedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("klondike-saved-" + std::to_string(::getpid()) + "-" +
              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    path = (folder / "lastGame.data").string();
    SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
    SetLogSink(nullptr);
    std::filesystem::remove_all(folder);
  }

  // A deal played for a while: draws, a recycle, moves, an undo.
  void PlaySomeMoves(KlondikeGame& game) {
    game.draw = 3;
    // A fixed seed gives the same deal and the same moves in every run.
    Pcg32 random(11);
    game.RandomGame(random);
    game.levelId = 4;
    for (int k = 0; k < 12; ++k) {
      Operation list = game.stock.Empty() ? game.Recycle() : game.Draw();
      game.PushCardTransforms(list);
      // The loop goes on after a successful tap, so a waste card uncovered by it can be tapped in
      // the same round if it comes later in the list.
      for (Card* card : game.allCards) {
        if (card->IsInWaste() && card->IsTopCard()) {
          Operation tap = game.Tap(*card);
          // A tap without a legal move gives an empty operation, which must stay out of the
          // history: a saved game with an empty operation is refused.
          if (!tap.empty()) game.PushCardTransforms(tap);
        }
      }
    }
    game.Undo();
    // Fourteen ticks leave time at 14 and settleTime at 10, so a restore that mixed up the two
    // would be noticed.
    for (int s = 0; s < 14; ++s) game.AddTime();
    game.hintCount = 2;
    game.wasteTopIdWhenNoMove = -1;
  }

  // Binary mode puts the text on disk byte for byte, and the unnamed stream is closed before the
  // function returns.
  void WriteText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Writes past the limit fail as on a full disk, for the life of this object.
  class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &saved);
      // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
      // ignored, the write fails with an error the save can report.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit = saved;
      // Only the soft limit is lowered; the hard limit stays, so the destructor may raise it again
      // without special rights.
      limit.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
    // A copy would put the old limit back as soon as it was destroyed, while the original still
    // counts on the lower one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

   private:
    rlimit saved{};
  };

  std::filesystem::path folder;
  std::string path;
  std::vector<std::string> logged;
};

TEST_F(SavedGame, RoundTripKeepsPilesHistoryAndCounters) {
  KlondikeGame game;
  PlaySomeMoves(game);
  // Puts a weight in every operation that the file must lose: the restored transforms show 0. Same
  // still finds them equal to the originals, so it does not compare weights. Calling front relies
  // on no operation being empty.
  for (Operation& op : game.opHistory) op.front().weight = 100;  // weights are not saved
  ASSERT_TRUE(game.Save(path));
  EXPECT_EQ(logged.front(), "KlondikeGame Save");

  KlondikeGame restored;
  restored.Restore(path);
  EXPECT_EQ(WholeBoardText(restored), WholeBoardText(game));
  ASSERT_EQ(restored.opHistory.size(), game.opHistory.size());
  for (std::size_t k = 0; k < game.opHistory.size(); ++k) {
    ASSERT_EQ(restored.opHistory[k].size(), game.opHistory[k].size());
    for (std::size_t r = 0; r < game.opHistory[k].size(); ++r) {
      EXPECT_TRUE(CardTransform::Same(restored.opHistory[k][r], game.opHistory[k][r]));
      EXPECT_EQ(restored.opHistory[k][r].weight, 0);
    }
  }
  EXPECT_EQ(restored.draw, 3);
  EXPECT_EQ(restored.levelId, 4);
  EXPECT_EQ(restored.time, 14);
  EXPECT_EQ(restored.settleTime, 10);
  EXPECT_EQ(restored.undoCount, 1);
  EXPECT_EQ(restored.hintCount, 2);
  EXPECT_EQ(restored.wasteTopIdWhenNoMove, -1);
  EXPECT_EQ(restored.gameBoard, game.gameBoard);

  // Undo keeps working on the restored history, exactly as on the original.
  game.Undo();
  // Undoing on both games shows that the restored history refers to the right cards and places,
  // not just that it looks alike.
  restored.Undo();
  EXPECT_EQ(WholeBoardText(restored), WholeBoardText(game));
}

TEST_F(SavedGame, WritesKeysInTheirOrderAndTheLatestOperationFirst) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(Testing::IdentityBoard());
  game.PushCardTransforms(game.Draw());
  game.PushCardTransforms(game.Draw());
  const Json json = game.ToJson();
  // The names and their order are the file format. Restore reads the same names, so even the
  // spelling "wastTopIdWhenNoMove" has to stay. The order can be tested because ordered_json keeps
  // keys as inserted.
  const std::vector<std::string> keys = {"levelId",
                                         "gameBoard",
                                         "score",
                                         "time",
                                         "settleTime",
                                         "foundations",
                                         "waste",
                                         "stock",
                                         "tableaus",
                                         "opHistory",
                                         "draw",
                                         "transformCount",
                                         "useMagicCount",
                                         "shuffleCount",
                                         "hintCount",
                                         "undoCount",
                                         "complete",
                                         "wastTopIdWhenNoMove",
                                         "opHistoryCountWhenNoMove",
                                         "opHistoryCountBeforeAutoComplete"};
  std::vector<std::string> written;
  for (const auto& item : json.items()) written.push_back(item.key());
  EXPECT_EQ(written, keys);
  // The tableaus take cards 1 to 28, so the first draw turns 29 and the second 30. The latest
  // operation is written first, which puts 30 at the front.
  EXPECT_EQ(json["opHistory"][0][0]["id"], 30);  // the second draw
  // The stock starts with 24 cards. The first draw takes the one at index 23, so the second comes
  // from index 22.
  EXPECT_EQ(json["opHistory"][0][0]["from"].dump(), R"({"type":6,"index":22,"faceUp":false})");
  EXPECT_EQ(json["tableaus"][0].dump(), R"([{"id":1,"faceUp":true}])");
}

TEST_F(SavedGame, SavingTwiceWritesTheSameTextAndLeavesNoTemporaryFile) {
  KlondikeGame game;
  PlaySomeMoves(game);
  const auto history = game.opHistory.size();
  ASSERT_TRUE(game.Save(path));
  const auto first = ReadWholeFile(path);
  ASSERT_TRUE(game.Save(path));
  EXPECT_EQ(ReadWholeFile(path), first);
  // Writing the latest operation first must not reverse or empty the game's own history, or the
  // second save would differ from the first.
  EXPECT_EQ(game.opHistory.size(), history);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"lastGame.data"});
}

TEST_F(SavedGame, AnEmptyHistoryIsAnEmptyArray) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(Testing::IdentityBoard());
  // A default-constructed JSON value dumps as null, so the history has to be made an array even
  // when there is nothing to put in it.
  EXPECT_EQ(game.ToJson()["opHistory"].dump(), "[]");
}

TEST_F(SavedGame, AMissingFileLeavesTheBoardEmpty) {
  KlondikeGame game;
  game.Restore(path);
  EXPECT_TRUE(game.IsEmpty());
}

// A full disk (a file size limit stands in for it) or a missing folder: the save says so
// in plain words, the old file is kept whole and no temporary file is left behind.
TEST_F(SavedGame, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  KlondikeGame game;
  PlaySomeMoves(game);
  ASSERT_TRUE(game.Save(path));
  const auto before = ReadWholeFile(path);
  // Moves the game on, so the new text differs from the saved one and an overwritten file could
  // not go unnoticed.
  game.PushCardTransforms(game.stock.Empty() ? game.Recycle() : game.Draw());
  std::string why;
  {
    // A saved game is far longer than 64 bytes, so the write breaks off partway. The block ends
    // the limit before the checks that follow.
    const FileSizeLimit full(64);
    EXPECT_FALSE(game.Save(path, &why));
  }
  EXPECT_EQ(why, "the file would be too large");
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"lastGame.data"});
  // The same message string is used again, so the second failure has to replace the first reason.
  EXPECT_FALSE(game.Save((folder / "gone" / "lastGame.data").string(), &why));
  EXPECT_EQ(why, "the data folder does not exist");
}

// Two programs saving into one folder each write their own temporary file.
TEST_F(SavedGame, ConcurrentSavesNeverShareATemporaryFile) {
  KlondikeGame game;
  PlaySomeMoves(game);
  // The text is made before the threads start; they only read it and share nothing writable but
  // the atomic counter and the file.
  const std::string text = game.ToJson().dump();
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&] {
      // The four writers live in one process, so a temporary name built from the process id alone
      // would collide.
      for (int k = 0; k < 50; ++k) failures += WriteFileAtomically(path, text) ? 0 : 1;
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, 0);
  // Whichever of the 200 writes lands last, the file holds one whole text and no mixture.
  EXPECT_EQ(ReadWholeFile(path), text);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"lastGame.data"});
}

// Each damaged file restores to an empty board that deals anew, never a half-built one.
TEST_F(SavedGame, DamagedFilesLeaveAnEmptyBoard) {
  KlondikeGame source;
  PlaySomeMoves(source);
  const Json good = source.ToJson();
  // Each edit works on a fresh copy of the good save, so a case holds just its own defect.
  auto edited = [&](auto change) {
    Json json = good;
    change(json);
    return json.dump();
  };
  struct Case {
    const char* what;
    std::string text;
  };
  // Several numbers look harmless once narrowed: 4294967297 is 2^32 + 1 and would become card 1,
  // and 2^40 would become 0 in 32 bits. 3e38 fits a float but no int, while 1e39 is beyond float
  // as well. The checks therefore have to come before the conversion.
  const std::vector<Case> cases = {
      {"not JSON", "{\"levelId\": 3, \"gameB"},
      {"empty file", ""},
      {"a card twice", edited([](Json& j) { j["waste"].push_back(j["tableaus"][6][0]); })},
      {"a card missing", edited([](Json& j) { j["tableaus"][6].erase(0); })},
      {"a card id out of range", edited([](Json& j) { j["tableaus"][0][0]["id"] = 77; })},
      {"three foundations", edited([](Json& j) { j["foundations"].erase(0); })},
      {"a pile that is not a list", edited([](Json& j) { j["stock"] = 5; })},
      {"a history record off the table",
       edited([](Json& j) { j["opHistory"][0][0]["to"]["type"] = 0; })},
      {"a history record of no card", edited([](Json& j) { j["opHistory"][0][0]["id"] = 0; })},
      {"an empty operation", edited([](Json& j) { j["opHistory"][0] = Json::array(); })},
      {"draw 2", edited([](Json& j) { j["draw"] = 2; })},
      {"a deal that is no deck", edited([](Json& j) { j["gameBoard"][0] = j["gameBoard"][1]; })},
      {"a string where a number goes", edited([](Json& j) { j["score"] = "many"; })},
      {"no draw", edited([](Json& j) { j.erase("draw"); })},
      {"200 KB of nested arrays", std::string(100000, '[') + std::string(100000, ']')},
      {"a card id past 32 bits", edited([](Json& j) { j["tableaus"][0][0]["id"] = 4294967297u; })},
      {"a score past the float limit of an int", edited([](Json& j) { j["score"] = 3e38; })},
      {"a negative score", edited([](Json& j) { j["score"] = -1; })},
      {"a clock past any deal", edited([](Json& j) { j["time"] = 1e39; })},
      {"a negative clock", edited([](Json& j) { j["settleTime"] = -1e30; })},
      {"a count past 32 bits", edited([](Json& j) { j["transformCount"] = 1LL << 40; })},
      {"a negative count", edited([](Json& j) { j["undoCount"] = -3; })},
      {"a fractional count", edited([](Json& j) { j["hintCount"] = 1.5; })},
      {"a no-move card off the deck", edited([](Json& j) { j["wastTopIdWhenNoMove"] = 53; })},
      {"a deal card past 32 bits", edited([](Json& j) { j["gameBoard"][0] = 4294967297u; })},
      {"a history place past 32 bits",
       edited([](Json& j) { j["opHistory"][0][0]["to"]["index"] = 4294967296u; })},
      {"complete as a number", edited([](Json& j) { j["complete"] = 1; })},
      {"a list, not an object", "[1, 2, 3]"},
  };
  for (const Case& c : cases) {
    WriteText(c.text);
    // Earlier cases have logged failures too, so old lines are dropped to make the checks below
    // speak for this file alone.
    logged.clear();
    KlondikeGame game;
    game.Restore(path);
    EXPECT_TRUE(game.IsEmpty()) << c.what;
    // The card list and history must be empty as well, so nothing read before the defect was found
    // remains.
    EXPECT_TRUE(game.allCards.empty()) << c.what;
    EXPECT_TRUE(game.opHistory.empty()) << c.what;
    ASSERT_GE(logged.size(), 2U) << c.what;
    EXPECT_NE(logged.back().find("Restore failed"), std::string::npos) << c.what;
  }
}

// A file may hold counters at the very top of their range; playing on never wraps them.
TEST_F(SavedGame, CountersReadAtTheirLimitStayThere) {
  KlondikeGame source;
  PlaySomeMoves(source);
  constexpr int kTop = std::numeric_limits<int>::max();
  Json json = source.ToJson();
  for (const char* key : {"score", "transformCount", "undoCount",
                          "opHistoryCountBeforeAutoComplete", "shuffleCount"}) {
    json[key] = kTop;
  }
  WriteText(json.dump());
  KlondikeGame game;
  game.Restore(path);
  ASSERT_FALSE(game.IsEmpty());
  // Transforms and undos are both at the int maximum, so adding them plainly would overflow; the
  // sum is capped.
  EXPECT_EQ(game.MoveCount(), kTop);
  game.PushCardTransforms(game.stock.Empty() ? game.Recycle() : game.Draw());
  game.UpdateScore(ScoreStrategy::Score_Foundation_To_Table);
  EXPECT_EQ(game.transformCount, kTop);
  EXPECT_EQ(game.score, kTop);
  EXPECT_EQ(game.opHistoryCountBeforeAutoComplete, kTop);
  game.Undo();
  EXPECT_EQ(game.undoCount, kTop);
  EXPECT_EQ(game.MoveCount(), kTop);
  Pcg32 random(3);
  // A shuffle can be refused for this board, so the counter is only checked when one took place.
  if (game.Shuffle(random)) {
    EXPECT_EQ(game.shuffleCount, kTop);
  }
}

TEST_F(SavedGame, ALevelOutsideTheCatalogueRestoresNothingPlayable) {
  KlondikeGame source;
  PlaySomeMoves(source);
  // Save writes any level id; the catalogue is consulted on Restore.
  source.levelId = 500;
  ASSERT_TRUE(source.Save(path));
  const Level only(0, Testing::IdentityBoard(), 1);
  KlondikeGame game;
  // Has to be set before Restore, which looks the saved id up and gives up on a null result.
  // Without a catalogue an id is accepted as it is, as the round trip with level 4 shows.
  game.SetLevelCatalogue([&](int32_t id) { return id == 0 ? &only : nullptr; });
  game.Restore(path);
  EXPECT_TRUE(game.IsEmpty());

  source.levelId = 0;
  ASSERT_TRUE(source.Save(path));
  KlondikeGame known;
  known.SetLevelCatalogue([&](int32_t id) { return id == 0 ? &only : nullptr; });
  known.Restore(path);
  EXPECT_FALSE(known.IsEmpty());
  // The file holds only the id, so the pointer comes from the catalogue again and the level must
  // outlive the game's use of it.
  EXPECT_EQ(known.level, &only);
}

TEST_F(SavedGame, AWonDealRestoresComplete) {
  KlondikeGame game;
  PlaySomeMoves(game);
  // PlaySomeMoves taps only waste cards, so the tableaus are not cleared and the deal is not
  // really finished. The restored value must therefore come from the saved flag and not from the
  // piles.
  game.complete = true;
  ASSERT_TRUE(game.Save(path));
  KlondikeGame restored;
  restored.Restore(path);
  EXPECT_TRUE(restored.complete);
}

}  // namespace
}  // namespace Dev::Klondike
