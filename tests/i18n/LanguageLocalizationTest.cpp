/*
 * Parses one small JSON table for a chosen language and checks what a key then reads as. A lookup
 * tries the chosen language, for some Chinese regions a related one, then English, and at last
 * gives the key itself. Parsing replaces the former contents, also when it fails.
 */
#include "LanguageLocalization.h"

#include <gtest/gtest.h>

namespace Zara::Dev {
namespace {

constexpr const char* kTable = R"({
  "ok": {"en": "OK", "de": "OK", "zh_CN": "确定", "zh_TW": "確定"},
  "title": {"en": "Settings", "de": "Einstellungen"},
  "level": {"en": "Level {0}", "zh_TW": "第 {0} 關"},
  "broken": "not an entry",
  "wrongType": {"en": 3}
})";

TEST(LanguageTable, ReadsTheChosenLanguageAndEnglishWhereAKeyLacksIt) {
  struct Case {
    const char* language;
    const char* ok;
    const char* title;
    const char* level;
  };
  // Hong Kong and Macau read the zh_TW texts and Singapore the zh_CN ones. The level entry has no
  // zh_CN text, so zh_SG gets the English "Level {0}" there, while zh_HK gets the zh_TW one.
  for (const Case c :
       {Case{"de", "OK", "Einstellungen", "Level {0}"}, Case{"en", "OK", "Settings", "Level {0}"},
        Case{"zh_TW", "確定", "Settings", "第 {0} 關"},
        Case{"zh_HK", "確定", "Settings", "第 {0} 關"},
        Case{"zh_MO", "確定", "Settings", "第 {0} 關"},
        Case{"zh_SG", "确定", "Settings", "Level {0}"},
        Case{"zh_CN", "确定", "Settings", "Level {0}"},
        Case{"fr", "OK", "Settings", "Level {0}"}}) {
    LanguageLocalization table;
    ASSERT_TRUE(table.Parse(kTable, c.language));
    EXPECT_EQ(table["ok"], c.ok) << c.language;
    EXPECT_EQ(table["title"], c.title) << c.language;
    EXPECT_EQ(table["level"], c.level) << c.language;
  }
}

TEST(LanguageTable, AMissingKeyShowsItselfAndBadEntriesAreSkipped) {
  LanguageLocalization table;
  ASSERT_TRUE(table.Parse(kTable, "de"));
  EXPECT_EQ(table["no_such_key"], "no_such_key");
  EXPECT_FALSE(table.ContainsKey("broken"));
  EXPECT_FALSE(table.ContainsKey("wrongType"));
  EXPECT_TRUE(table.ContainsKey("title"));
  // Of the five entries, ok, title and level remain.
  EXPECT_EQ(table.size(), 3u);
}

TEST(LanguageTable, EveryReadStartsEmptyAndATextThatIsNoTableLeavesItEmpty) {
  LanguageLocalization table;
  ASSERT_TRUE(table.Parse(kTable, "de"));
  ASSERT_TRUE(table.Parse(R"({"other": {"en": "Other"}})", "de"));
  EXPECT_FALSE(table.ContainsKey("title"));
  EXPECT_EQ(table["other"], "Other");
  // The first text meets a table that still holds "other", so a size of 0 shows that a failed read
  // clears it. "[1, 2]" is valid JSON but no object, and the last text is not UTF-8.
  for (const char* bad : {"", "[1, 2]", "{\"a\": ", "\xff\xfe"}) {
    EXPECT_FALSE(table.Parse(bad, "de")) << bad;
    EXPECT_EQ(table.size(), 0u);
  }
}

}  // namespace
}  // namespace Zara::Dev
