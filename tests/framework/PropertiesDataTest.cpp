/*
 * Puts values of several types into property sets and reads them back through typed getters that
 * take a default. The sets in the first half keep everything as text: the fixture cases mostly
 * take that text through a real file with Save and Restore, the others stay in memory. One case
 * covers the runtime set, which keeps the type a value was put with. The fixture shares just a
 * folder path, cleared before and after each case.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "AtomicFile.h"
#include "PropertiesData.h"

namespace Zara::Dev::Data {
namespace {

class PropertiesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders apart, so test processes running side by
    // side do not delete each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("klondike-props-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    // Neither folder exists after SetUp, so a Save that succeeds must have created both of them.
    path = (folder / "nested" / "GameGuidanceStrategy.data").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string path;
};

TEST_F(PropertiesFile, SavesCompactStringsAndReadsThemBack) {
  PersistentPropData props(path);
  props.Restore();
  EXPECT_FALSE(props.Has("first_enter_guidance_showed"));
  props.Put("first_enter_guidance_showed", true);
  props.Put("count", int32_t{3});
  props.Put("when", DateTime{2026, 3, 4, 5, 6, 7});
  ASSERT_TRUE(props.Save());
  // The whole text is compared: no spaces, keys sorted by name although count was put second,
  // numbers and booleans as strings, and the date month first on a twelve-hour clock.
  EXPECT_EQ(::Dev::Klondike::ReadWholeFile(path),
            R"({"count":"3","first_enter_guidance_showed":"True","when":"3/4/2026 5:06:07 AM"})");

  PersistentPropData again(path);
  again.Restore();
  EXPECT_TRUE(again.GetBool("first_enter_guidance_showed", false));
  EXPECT_EQ(again.GetInt("count", 0), 3);
  EXPECT_EQ(again.GetDateTime("when", DateTime{}), (DateTime{2026, 3, 4, 5, 6, 7}));
}

TEST_F(PropertiesFile, JsonNumbersAndBooleansReadAsTheirText) {
  PropertiesData props;
  ASSERT_TRUE(props.Restore(R"({"n": 12, "f": 2.5, "b": true, "s": "x"})"));
  EXPECT_EQ(props.Get("n"), "12");
  EXPECT_EQ(props.GetInt("n", 0), 12);
  EXPECT_FLOAT_EQ(props.GetFloat("f", 0), 2.5f);
  EXPECT_TRUE(props.GetBool("b", false));
  EXPECT_EQ(props.Get("s"), "x");
}

TEST_F(PropertiesFile, DamagedOrMissingFilesGiveAnEmptySet) {
  PersistentPropData missing(path);
  missing.Restore();
  EXPECT_FALSE(missing.Has("anything"));
  // An output stream creates a file but not its folders, so the parent has to exist before the
  // texts are written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const char* text : {"{not json", "[1,2]", ""}) {
    std::ofstream(path) << text;
    PersistentPropData damaged(path);
    // A value put in beforehand shows that a Restore which fails empties the set instead of
    // keeping what was there.
    damaged.Put("stale", "1");
    damaged.Restore();
    EXPECT_FALSE(damaged.Has("stale")) << text;
  }
}

TEST(PropertiesValues, TextThatDoesNotParseReadsAsTheDefault) {
  PropertiesData props;
  props.Put("x", "seven");
  EXPECT_EQ(props.GetInt("x", 4), 4);
  EXPECT_EQ(props.GetLong("x", 5), 5);
  EXPECT_FLOAT_EQ(props.GetFloat("x", 1.5f), 1.5f);
  EXPECT_TRUE(props.GetBool("x", true));
  EXPECT_EQ(props.GetDateTime("x", DateTime{1999, 1, 1}), (DateTime{1999, 1, 1}));
  // 2 to the power of 40 fits int64_t but not int32_t, so GetInt falls back to its default of -1
  // rather than returning cut-off bits.
  props.Put("big", int64_t{1} << 40);
  EXPECT_EQ(props.GetLong("big", 0), int64_t{1} << 40);
  EXPECT_EQ(props.GetInt("big", -1), -1);
}

TEST(RuntimeValues, TypedReadsWithDefaults) {
  RuntimePropertiesData props;
  props.Put("coins", 50);
  props.Put("name", std::string("a"));
  EXPECT_EQ(props.Get<int>("coins"), 50);
  EXPECT_EQ(props.Get<std::string>("coins"), std::nullopt);
  EXPECT_EQ(props.Get<int>("missing", 7), 7);
  props.Remove("coins");
  EXPECT_FALSE(props.Has("coins"));
}

}  // namespace
}  // namespace Zara::Dev::Data

namespace Zara::Dev::Data {
namespace {

// Found by fuzzing: bytes that are not UTF-8 made writing the set throw, losing it whole.
TEST(PropertiesValues, TextThatIsNotUtf8IsWrittenNotThrown) {
  PropertiesData props;
  // 0xc3 opens a two-byte sequence that 0x28 cannot continue, and 0xff occurs nowhere in UTF-8.
  props.Put("name", std::string("caf\xc3\x28 \xff"));
  props.Put("kept", "1");
  std::string text;
  ASSERT_NO_THROW(text = props.ToJsonText());
  PropertiesData back;
  ASSERT_TRUE(back.Restore(text));
  EXPECT_EQ(back.Get("kept"), "1");
  // Presence is enough here: what the bad bytes turn into is left open.
  EXPECT_TRUE(back.Has("name"));
}

}  // namespace
}  // namespace Zara::Dev::Data
