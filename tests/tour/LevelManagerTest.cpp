/*
 * Builds a small catalogue from JSON texts and checks what LevelManager makes of it: the links
 * between themes, sights and levels, the order of progress events, the flags stored, and what is
 * left of malformed texts. Themes and levels go to Setup as text, sights are fetched by path
 * through a callback, and progress passes through the attached store, which has to be in place
 * before Setup. Each test has its own manager, but the log sink and the event bus are shared by
 * the whole process, so whatever a test hooks up it must also take down.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameEvents.h"
#include "LevelManager.h"
#include "MemoryPreferenceStore.h"
#include "RulesLog.h"

namespace Dev::Klondike {
namespace {

namespace Events = Zara::Dev::Framework;
using Zara::Dev::Testing::AttachedStore;

// Gives "1|2|" and so on up to "52", with bars only between the numbers. The malformed cases below
// search for the closing "|52" followed by a quote.
std::string Board52() {
  std::string text;
  for (int i = 1; i <= 52; ++i) text += (i > 1 ? "|" : "") + std::to_string(i);
  return text;
}

// Ids run from 0 without a gap; even ids draw one card and odd ids three. The malformed cases find
// their spot by this exact spelling, so a space added after a colon here would break their
// searches.
std::string LevelText(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"draw":)" +
            (i % 2 ? "3" : "1") + R"(,"board":")" + Board52() + "\"}";
  }
  return text + "]";
}

// Two themes: theme 0 = sights [0] and [1..3]; theme 1 = sights [4..5] and [6..7].
const char* kThemes =
    R"({"theme":[{"id":0,"start_level":0,"end_level":3,"bg_image_type":1},
                 {"id":1,"start_level":4,"end_level":7,"bg_image_type":2}]})";
// Both ends of a range count, so 1 to 3 is three levels. The keys are the paths the manager asks
// for.
const std::map<std::string, std::string> kSightFiles = {
    {"theme_config/theme/theme_0.json",
     R"({"sight":[{"image_name":"a","start_level":0,"end_level":0},
                  {"image_name":"b","start_level":1,"end_level":3}]})"},
    {"theme_config/theme/theme_1.json",
     R"({"sight":[{"image_name":"c","start_level":4,"end_level":5},
                  {"image_name":"d","start_level":6,"end_level":7}]})"},
};

// A path without an entry gives an empty text rather than an error.
std::string ReadSight(const std::string& path) {
  const auto it = kSightFiles.find(path);
  return it == kSightFiles.end() ? std::string() : it->second;
}

// Writes down every progress event in the order it arrives.
class ProgressLog {
 public:
  ProgressLog() {
    bus.AddListener(Events::Listener<Events::LevelUnlockedEvt>(this, &ProgressLog::Unlocked));
    bus.AddListener(Events::Listener<Events::SightUnlockedEvt>(this, &ProgressLog::Sight));
    bus.AddListener(Events::Listener<Events::ThemeCompleteEvt>(this, &ProgressLog::ThemeDone));
    bus.AddListener(Events::Listener<Events::LevelCompleteEvt>(this, &ProgressLog::Completed));
  }
  // Listeners are removed by building equal ones from the same object and method, so this list has
  // to match the constructor's. One left behind would have the bus call a log that no longer
  // exists.
  ~ProgressLog() {
    bus.RemoveListener(Events::Listener<Events::LevelUnlockedEvt>(this, &ProgressLog::Unlocked));
    bus.RemoveListener(Events::Listener<Events::SightUnlockedEvt>(this, &ProgressLog::Sight));
    bus.RemoveListener(Events::Listener<Events::ThemeCompleteEvt>(this, &ProgressLog::ThemeDone));
    bus.RemoveListener(Events::Listener<Events::LevelCompleteEvt>(this, &ProgressLog::Completed));
  }
  void Unlocked(const Events::LevelUnlockedEvt& e) {
    events.push_back("unlocked " + std::to_string(e.level->id));
  }
  void Sight(const Events::SightUnlockedEvt& e) { events.push_back("sight " + e.sight->imageName); }
  void ThemeDone(const Events::ThemeCompleteEvt& e) {
    events.push_back("theme " + std::to_string(e.theme->id));
  }
  void Completed(const Events::LevelCompleteEvt& e) {
    events.push_back("completed " + std::to_string(e.level->id));
  }

  Events::EventBusEx& bus = Events::EventBusEx::Instance();
  std::vector<std::string> events;
};

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Setup so that lines logged while the catalogue is built are caught as well; the
    // first test relies on this to show that good texts log nothing.
    SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    manager.Setup(kThemes, LevelText(8), ReadSight);
  }
  void TearDown() override { SetLogSink(nullptr); }
  // Only ids 0 to 7 may be passed, since the pointer is not checked. Tests of other ids call
  // GetLevel themselves.
  Level& At(int id) { return *manager.GetLevel(id); }

  // Declared before the manager, so the store is attached first and outlives it.
  AttachedStore attached;
  LevelManager manager;
  std::vector<std::string> logged;
};

TEST_F(Catalogue, BuildsThemesSightsAndLevelsFromTheTexts) {
  ASSERT_EQ(manager.GetLevels().size(), 8U);
  ASSERT_EQ(manager.GetThemes().size(), 2U);
  const Theme& second = *manager.GetTheme(1);
  EXPECT_EQ(second.bgImageType, 2);
  ASSERT_EQ(second.sights.size(), 2U);
  EXPECT_EQ(second.sights[1]->levels.size(), 2U);
  EXPECT_EQ(At(5).parent, second.sights[0].get());
  // Level 5 is the second of the sight holding 4 and 5, so its index is 1.
  EXPECT_EQ(IndexInParent(At(5)), 1);
  EXPECT_EQ(At(3).draw, 3);
  // The numbering across themes starts at -1, so the opening sight stands outside it and the
  // second sight is 0.
  EXPECT_EQ(manager.GetTheme(0)->sights[0]->idInAll, -1);
  EXPECT_EQ(manager.GetTheme(0)->sights[1]->idInAll, 0);
  EXPECT_EQ(second.sights[1]->LocalizeTitle(), "sight_title_1_1");
  EXPECT_EQ(manager.GetTheme(0)->NextTheme(), &second);
  EXPECT_EQ(second.NextTheme(), nullptr);
  EXPECT_EQ(manager.GetLevel(8), nullptr);
  EXPECT_EQ(manager.GetLevel(-1), nullptr);
  EXPECT_EQ(manager.PreLevel(At(0)), nullptr);
  EXPECT_TRUE(logged.empty());
}

// The store is empty here, so level 0 is open without a stored flag while the others count as
// locked.
TEST_F(Catalogue, AFirstRunHasOnlyLevelZeroOpen) {
  EXPECT_FALSE(At(0).isLocked);
  EXPECT_TRUE(At(1).isLocked);
  EXPECT_EQ(manager.LatestLevel(), &At(0));
  EXPECT_EQ(manager.LatestTheme(), manager.GetTheme(0));
  EXPECT_EQ(manager.LatestSight(), manager.GetTheme(0)->sights[0].get());
}

TEST_F(Catalogue, CompletingPublishesTheProgressEventsInOrder) {
  struct Case {
    int level;
    std::vector<std::string> events;
  };
  // The rows run in order on one manager, so each builds on the ones before. The next level is
  // unlocked first, then its sight if it opens one, then the theme is reported, and the completed
  // event comes last. Level 3 reports theme 0 although level 2 was never completed. Level 7 has no
  // next level and sends only its own event, and the repeated level 1 sends nothing.
  const std::vector<Case> cases = {
      {0, {"unlocked 1", "sight b", "completed 0"}},             // last of a sight
      {1, {"unlocked 2", "completed 1"}},                        // inside a sight
      {3, {"unlocked 4", "sight c", "theme 0", "completed 3"}},  // last of a theme
      {7, {"completed 7"}},                                      // last level
      {1, {}},                                                   // twice
  };
  for (const Case& c : cases) {
    ProgressLog log;
    manager.CompleteLevel(At(c.level));
    EXPECT_EQ(log.events, c.events) << "level " << c.level;
  }
  // Level 4 is the furthest one unlocked, since completing 7 opens nothing more, so the latest
  // sight is the one with levels 4 and 5.
  EXPECT_EQ(manager.LatestTheme(), manager.GetTheme(1));
  EXPECT_EQ(manager.LatestSight(), manager.GetTheme(1)->sights[0].get());
  EXPECT_EQ(logged.back(), "Level already completed");
}

TEST_F(Catalogue, ProgressIsFlushedAtOnceAndReadBackOnTheNextStart) {
  manager.CompleteLevel(At(0));
  EXPECT_GE(attached.store.flushes, 1);
  // The flushed values are checked, not just the ones set. A flag is stored as 1 for true and 0
  // for false, so the 0 on level 1 means it is open.
  EXPECT_EQ(std::get<int32_t>(attached.store.flushed.at("complete_status_level_0")), 1);
  EXPECT_EQ(std::get<int32_t>(attached.store.flushed.at("lock_status_level_1")), 0);

  // A second manager over the same store stands for the next start of the game. Level 1 belongs to
  // the second sight, which makes that sight the latest.
  LevelManager restarted;
  restarted.Setup(kThemes, LevelText(8), ReadSight);
  EXPECT_TRUE(restarted.GetLevel(0)->isCompleted);
  EXPECT_FALSE(restarted.GetLevel(1)->isLocked);
  EXPECT_EQ(restarted.LatestLevel(), restarted.GetLevel(1));
  EXPECT_EQ(restarted.LatestSight(), restarted.GetTheme(0)->sights[1].get());
}

TEST_F(Catalogue, StoredValuesOtherThanOneReadAsFalse) {
  attached.store.SetInt("lock_status_level_0", 5);
  attached.store.SetInt("complete_status_level_2", 2);
  EXPECT_FALSE(manager.IsLevelLocked(0));
  EXPECT_FALSE(manager.IsLevelCompleted(2));
  // Nothing is stored for level 3, and a missing lock flag reads as locked.
  EXPECT_TRUE(manager.IsLevelLocked(3));
}

TEST_F(Catalogue, DevUpdateFollowsTheStoredLocks) {
  // The locks are opened in the store behind the manager's back, so its own idea of the latest
  // level stays old until DevUpdate. Level 5 then leads to theme 1 and its first sight.
  for (int id = 1; id <= 5; ++id)
    attached.store.SetInt("lock_status_level_" + std::to_string(id), 0);
  manager.DevUpdate();
  EXPECT_EQ(manager.LatestLevel(), &At(5));
  EXPECT_EQ(manager.LatestTheme(), manager.GetTheme(1));
  EXPECT_EQ(manager.LatestSight(), manager.GetTheme(1)->sights[0].get());
}

TEST(CatalogueInput, MalformedTextsKeepWhatIsValidAndSayWhere) {
  AttachedStore attached;
  std::vector<std::string> logged;
  SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  struct Case {
    const char* what;
    std::string themes;
    std::string levels;
    std::size_t levelCount;
    std::size_t themeCount;
  };
  const std::string good = LevelText(8);
  // Each edit spoils the first match only, and reading stops at the first bad level. Changing id 3
  // to 9 keeps levels 0 to 2, a draw of two in level 1 keeps only level 0, and a short board in
  // level 0 keeps none.
  std::string gap = good;
  gap.replace(gap.find(R"("id":3)"), 6, R"("id":9)");
  std::string badDraw = good;
  badDraw.replace(badDraw.find(R"("draw":3)"), 8, R"("draw":2)");
  std::string shortBoard = good;
  shortBoard.replace(shortBoard.find("|52\""), 4, "\"");
  // A fault in one text leaves the other whole: bad levels still give 2 themes, bad themes still
  // give 8 levels. The id 4294967296 is 2 to the power 32, which would become a valid 0 if cut to
  // 32 bits. A theme ending at 2147483647 would overflow an int if one were added to its end. The
  // 100000 open brackets would exhaust the stack of a parser that recursed without a limit.
  const std::vector<Case> cases = {
      {"levels not JSON", kThemes, "[{\"id\":0,", 0, 2},
      {"levels not a list", kThemes, "{}", 0, 2},
      {"a gap in the ids", kThemes, gap, 3, 2},
      {"a draw of two", kThemes, badDraw, 1, 2},
      {"a board of 51 in the first level", kThemes, shortBoard, 0, 2},
      {"themes not JSON", "nope", good, 8, 0},
      {"themes without the list", R"({"themes":[]})", good, 8, 0},
      {"a theme without its end", R"({"theme":[{"id":0,"start_level":0,"bg_image_type":1}]})", good,
       8, 0},
      {"a level id past 32 bits", kThemes, R"([{"id":4294967296,"draw":1,"board":"1"}])", 0, 2},
      {"a draw as text", kThemes, R"([{"id":0,"draw":"1","board":"1"}])", 0, 2},
      {"a theme ending at the integer limit",
       R"({"theme":[{"id":0,"start_level":0,"end_level":2147483647,"bg_image_type":1}]})", good, 8,
       0},
      {"levels nested past the bound", kThemes, std::string(100000, '['), 0, 2},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so every bad text has to log a line of its own.
    logged.clear();
    LevelManager manager;
    manager.Setup(c.themes, c.levels, ReadSight);
    EXPECT_EQ(manager.GetLevels().size(), c.levelCount) << c.what;
    EXPECT_EQ(manager.GetThemes().size(), c.themeCount) << c.what;
    EXPECT_FALSE(logged.empty()) << c.what;
  }
  SetLogSink(nullptr);
}

// Only levels 0 to 4 exist, so a sight from 3 to 9 keeps levels 3 and 4. The sight without a name
// and an end is dropped, and a sight list that is a number leaves its theme in place with no
// sights.
TEST(CatalogueInput, SightsRunningPastTheLevelsKeepTheLevelsThatExist) {
  AttachedStore attached;
  std::vector<std::string> logged;
  SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  LevelManager manager;
  manager.Setup(kThemes, LevelText(5), [](const std::string& path) -> std::string {
    if (path == "theme_config/theme/theme_0.json") return "{\"sight\": 7}";
    if (path == "theme_config/theme/theme_1.json") {
      return R"({"sight":[{"image_name":"c","start_level":3,"end_level":9},{"start_level":1}]})";
    }
    return "";
  });
  // The sink refers to a local list, and a failed ASSERT returns from the test at once, so it is
  // removed before the first one.
  SetLogSink(nullptr);
  ASSERT_EQ(manager.GetThemes().size(), 2U);
  EXPECT_TRUE(manager.GetTheme(0)->sights.empty());
  // A theme without sights counts as locked and completed at the same time, so completed does not
  // imply open.
  EXPECT_TRUE(manager.GetTheme(0)->IsLocked());
  EXPECT_TRUE(manager.GetTheme(0)->IsCompleted());
  ASSERT_EQ(manager.GetTheme(1)->sights.size(), 1U);
  EXPECT_EQ(manager.GetTheme(1)->sights[0]->levels.size(), 2U);
  EXPECT_GE(logged.size(), 3U);
}

}  // namespace
}  // namespace Dev::Klondike
