/*
 * Checks the SQLite-backed preferences store by writing through one Preferences object and reading
 * through another over the same file. Changes live in memory until Flush, so a second object shows
 * what really reached the disk. The later tests put obstacles in the way of the file: a process
 * that dies during a flush, damaged or truncated contents, a path that cannot be opened, and a
 * lock held by another connection.
 */
#include "engine/Preferences.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/Log.h"

namespace {

using Engine::Preferences;
using EngineIoTest::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_ / "prefs.sqlite"; }
  // Finds files that the store has renamed because they were damaged, recognised by ".damaged-" in
  // the name.
  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }
  TempFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveAReopenExactly) {
  // The values cover both integer limits, empty text, quotes that would break SQL pasted together
  // from strings, non-ASCII text and an embedded nul. The nul case passes its length of 3, since
  // otherwise the string would end after "a".
  const std::vector<std::pair<std::string, Preferences::Value>> cases = {
      {"key_coin_count", int32_t{0}},
      {"min", int32_t{INT32_MIN}},
      {"max", int32_t{INT32_MAX}},
      {"key_game_theme", std::string("0,cardback0")},
      {"empty", std::string()},
      {"quote'; DROP TABLE preferences; --", std::string("it's \"quoted\"")},
      {"unicode ключ", std::string("日本語 ✓")},
      {"nul", std::string("a\0b", 3)},
  };
  {
    Preferences prefs(File());
    for (const auto& [key, value] : cases) {
      if (const auto* number = std::get_if<int32_t>(&value))
        prefs.SetInt(key, *number);
      else
        prefs.SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.HasUnflushedChanges());
  }
  Preferences reopened(File());
  ASSERT_TRUE(reopened.IsPersistent());
  // An equal count shows that no key was merged with another or added.
  EXPECT_EQ(reopened.Count(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(reopened.GetInt(key), *number);
      EXPECT_EQ(reopened.GetString(key), std::nullopt) << "an integer does not read as text";
    } else {
      EXPECT_EQ(reopened.GetString(key), std::get<std::string>(value));
      EXPECT_EQ(reopened.GetInt(key), std::nullopt) << "text does not read as an integer";
    }
  }
}

TEST_F(PreferencesTest, UnflushedWritesAreNotOnDisk) {
  {
    Preferences prefs(File());
    prefs.SetInt("kept", 1);
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("kept", 2);
    prefs.SetString("lost", "x");
    // The pending delete follows a pending write to the same key, and reads through this object
    // already see the key as gone.
    prefs.DeleteKey("kept");
    EXPECT_FALSE(prefs.HasKey("kept"));
    EXPECT_TRUE(prefs.HasUnflushedChanges());
    // Opened while the first object still has its changes pending, so it can only see the flushed
    // value 1.
    Preferences other(File());  // what the disk holds right now
    EXPECT_EQ(other.GetInt("kept"), 1);
    EXPECT_FALSE(other.HasKey("lost"));
  }
  Preferences reopened(File());
  EXPECT_EQ(reopened.GetInt("kept"), 1) << "closing does not flush";
  EXPECT_FALSE(reopened.HasKey("lost"));
}

TEST_F(PreferencesTest, DeletesAndClearReachTheDisk) {
  {
    Preferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Flush());
    // The row is already on disk from the first flush, so this delete has to remove a stored row
    // and not merely drop a pending write.
    prefs.DeleteKey("a");
    ASSERT_TRUE(prefs.Flush());
  }
  {
    Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    // The order must be kept in the flush: if the clear were applied after the write that follows
    // it, "after" would be lost too.
    prefs.DeleteAll();
    prefs.SetString("after", "clear");
    prefs.DeleteKey("b");  // already gone with the clear
    ASSERT_TRUE(prefs.Flush());
  }
  Preferences reopened(File());
  EXPECT_EQ(reopened.Count(), 1u);
  EXPECT_EQ(reopened.GetString("after"), "clear");
}

// A process killed in the middle of a flush leaves the old values; one killed after the
// flush leaves the new ones; never some of each.
TEST_F(PreferencesTest, CrashDuringAFlushLeavesOldOrNewNeverAMix) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
  struct Case {
    const char* name;
    // Compared with the number of rows the flush has written so far. There are three keys, so 3
    // means every row is written but the flush has not finished.
    std::size_t dieAfterRows;  // 0: die after the flush returned
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"after the first row", 1, 1}, {"after the last row", 3, 1}, {"after commit", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new file holding only the old value 1, so no result of the previous
    // case can pass for this one.
    std::filesystem::remove(File());
    {
      // Closed at the end of this block, before the child is forked, because an SQLite connection
      // must not be carried across a fork.
      Preferences prefs(File());
      for (const char* key : {"a", "b", "c"}) prefs.SetInt(key, 1);
      ASSERT_TRUE(prefs.Flush());
    }
    // _exit skips destructors, so the child ends without closing its store, much as a killed
    // process would. Both exits use code 7; if the observer never fired, the flush would complete
    // and the parent would read 2 where the first two cases expect 1.
    EXPECT_EXIT(
        {
          Preferences prefs(File());
          for (const char* key : {"a", "b", "c"}) prefs.SetInt(key, 2);
          if (c.dieAfterRows > 0) {
            prefs.SetRowWrittenObserver([&](std::size_t rows) {
              if (rows == c.dieAfterRows) ::_exit(7);
            });
          }
          prefs.Flush();
          ::_exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    // Opening the file again in the parent is what has to recover from the interrupted flush.
    Preferences reopened(File());
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(reopened.GetInt(key), c.expected) << key;
  }
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // With the nul added below, these are the 16 bytes that start an SQLite 3 file. The file
  // therefore looks genuine at first, and the damage shows only in what follows.
  std::string sqliteHeaderThenGarbage = "SQLite format 3";
  sqliteHeaderThenGarbage.push_back('\0');
  sqliteHeaderThenGarbage += std::string(4096, '\x5a');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"text", std::string(3000, 'x')},
      {"sqlite header then garbage", sqliteHeaderThenGarbage},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Removes what the previous case set aside, so that exactly one such file is expected below.
    for (const auto& old : SetAside()) std::filesystem::remove(old);
    TempFolder::Write(File(), bytes);
    std::vector<std::string> warnings;
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
      if (level == Engine::Log::Level::Warn) warnings.emplace_back(line);
    });
    {
      Preferences prefs(File());
      EXPECT_TRUE(prefs.IsPersistent());
      EXPECT_EQ(prefs.Count(), 0u);
      prefs.SetInt("fresh", 5);
      EXPECT_TRUE(prefs.Flush());
    }
    // The sink refers to the local warnings vector, so it must be taken out before that vector
    // goes out of scope.
    Engine::Log::SetSink({});
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(TempFolder::Read(SetAside().front()), bytes) << "the damaged file is kept for a look";
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("damaged"), std::string::npos) << warnings.back();
    // Reads through a new object to show that the replacement store was written to disk and not
    // only held in memory.
    EXPECT_EQ(Preferences(File()).GetInt("fresh"), 5);
  }
}

TEST_F(PreferencesTest, ATruncatedDatabaseIsSurvived) {
  {
    Preferences prefs(File());
    // The values alone take 200,000 bytes, so cutting the file in half removes a large part of the
    // data and not just a tail of unused space.
    for (int i = 0; i < 2000; ++i)
      prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(prefs.Flush());
  }
  std::string bytes = TempFolder::Read(File());
  TempFolder::Write(File(), bytes.substr(0, bytes.size() / 2));
  // How many of the old keys survive is left open; the store only has to open, accept a write and
  // keep it.
  Preferences prefs(File());
  prefs.SetInt("after", 1);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Preferences(File()).GetInt("after"), 1);
}

TEST_F(PreferencesTest, AnUnopenableFileIsLeftAloneAndTheStoreLivesInMemory) {
  // SQLite cannot open a folder as a database, so the store has no file behind it: values are
  // still set and read, but Flush reports failure.
  std::filesystem::create_directories(File());  // a folder where the file should be
  Preferences prefs(File());
  EXPECT_FALSE(prefs.IsPersistent());
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(SetAside().empty()) << "only damage moves a file aside";
}

TEST_F(PreferencesTest, AFlushRefusedByALockKeepsTheChangesForTheNextTry) {
  Preferences prefs(File());
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection locks the database, so the flush below cannot
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetInt("a", 2);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.HasUnflushedChanges());
  // Releases the lock. The next Flush succeeds without setting the value again, which shows that
  // the refused change was still pending.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Preferences(File()).GetInt("a"), 2);
}

}  // namespace
