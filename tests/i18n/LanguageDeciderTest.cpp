/*
 * Feeds made-up locale variables to the language decider and compares the table code it returns,
 * then checks when the current language counts as the default. The decider reads the environment
 * through a replaceable static function, which each case swaps for a lookup in its own map and
 * then puts back.
 */
#include "LanguageDecider.h"

#include <gtest/gtest.h>

#include <map>

namespace Dev::Klondike {
namespace {

// The locale environment of one case; restores the process environment afterwards.
class Environment {
 public:
  // The lambda holds its own copy of the map, since the reader is called after the constructor's
  // argument is gone.
  explicit Environment(std::map<std::string, std::string> values) {
    LanguageDecider::environment() = [values](const char* name) -> std::optional<std::string> {
      const auto it = values.find(name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  }
  ~Environment() { LanguageDecider::environment() = saved; }

 private:
  // Initialized before the constructor body installs the new reader, so it keeps the previous one.
  LanguageDecider::EnvironmentReader saved = LanguageDecider::environment();
};

TEST(LanguageDecider, TheLocaleEnvironmentGivesTheTableCode) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* code;
  };
  // The encoding and the modifier after @ are dropped, and some codes are renamed for the table:
  // cs becomes cz, id becomes in, nb becomes no. Chinese keeps its region, with zh alone read as
  // zh_CN. LC_ALL goes before LC_MESSAGES and that before LANG, and an empty value counts as
  // unset.
  const Case cases[] = {
      {{{"LANG", "cs_CZ.UTF-8"}}, "cz"},
      {{{"LANG", "hi_IN.UTF-8"}}, "hi"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "zh_TW.UTF-8"}}, "zh_TW"},
      {{{"LANG", "zh_CN"}}, "zh_CN"},
      {{{"LANG", "zh_HK.UTF-8"}}, "zh_HK"},
      {{{"LANG", "zh"}}, "zh_CN"},
      {{{"LANG", "id_ID.UTF-8"}}, "in"},
      {{{"LANG", "nb_NO.UTF-8"}}, "no"},
      {{{"LANG", "sr_RS@latin"}}, "sr"},
      {{{"LANG", "hr_HR.UTF-8"}}, "hr"},
      {{{"LANG", "lb_LU.UTF-8"}}, "lb"},
      {{{"LANG", "ms_MY.UTF-8"}}, "ms"},
      {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
      {{{"LANG", "af_ZA.UTF-8"}}, "en"},  // in the engine's list, not in the game's table
      {{{"LANG", "sw_KE.UTF-8"}}, "en"},  // outside both
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{}, "en"},
      {{{"LANG", "???"}}, "en"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, "de"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, "fr"},
      {{{"LC_MESSAGES", ""}, {"LANG", "ja_JP.eucJP"}}, "ja"},
  };
  for (const Case& c : cases) {
    Environment environment(c.environment);
    // This is just the label of a failure; an empty map has no last entry to read, so it gets a
    // text of its own.
    const std::string locale =
        c.environment.empty() ? std::string("(none)") : c.environment.rbegin()->second;
    EXPECT_EQ(LanguageDecider::GetSystemLanguage(), c.code) << locale;
  }
}

TEST(LanguageDecider, TheCurrentLanguageIsTheDefaultUntilAnotherIsChosen) {
  LanguageDecider decider;
  EXPECT_TRUE(decider.IsDefaultLanguage());
  // Choosing the default by hand still counts as the default: the code matters, not whether a
  // choice was made.
  decider.ChooseLanguage("en");
  EXPECT_TRUE(decider.IsDefaultLanguage());
  decider.ChooseLanguage("th");
  EXPECT_FALSE(decider.IsDefaultLanguage());
  EXPECT_EQ(decider.CurrentLanguage(), "th");
}

}  // namespace
}  // namespace Dev::Klondike
