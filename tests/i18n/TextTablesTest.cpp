// The shipped text tables, the interface's and the themes': every text the game shows
// exists in every language the game can choose, keeps English's placeholders, and every key
// a layout or the code names is in the table.
#include <gtest/gtest.h>

#include "HintChoice.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Every code the language decider can give.
const std::vector<std::string> kCodes = {
    "en", "ar", "bg", "zh_CN", "zh_TW", "cz", "da", "nl", "fi", "fr", "de", "el", "hu",
    "is", "in", "it", "ja",    "ko",    "lv", "lt", "no", "pl", "pt", "ro", "ru", "sr",
    "sk", "sl", "es", "sv",    "th",    "tr", "uk", "vi", "lb", "hr", "ms", "hi"};

// Read in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which then fails to parse as JSON.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// With exceptions turned off, broken JSON comes back as a discarded value. That is no object, so
// an is_object check reports it with the name of the table.
Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file), nullptr, false); }

// Collects numbered placeholders such as {0}. In a multiset the order is free but the count is
// not: "{0} of {1}" matches "{1}: {0}", while a text that uses {0} twice does not match one that
// uses it once.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// The texts of one table source folder, by language code.
std::map<std::string, Json> Languages(const fs::path& folder) {
  // The file name without its extension is the language code, so zh_TW.json is found under zh_TW.
  std::map<std::string, Json> languages;
  // Iterating a folder that does not exist would throw; an empty map lets ExpectComplete report
  // the first language without a file instead.
  if (!fs::exists(folder)) return languages;
  for (const auto& entry : fs::directory_iterator(folder))
    languages[entry.path().stem().string()] = ReadJson(entry.path());
  return languages;
}

// Compares each language with English in both directions: keys it lacks, then keys English does
// not have. An ASSERT leaves this function at the first gap, since the lines after it need the
// value, whereas empty texts, differing placeholders and stray keys are gathered and reported
// together.
void ExpectComplete(const Json& english, const std::map<std::string, Json>& languages,
                    const std::string& table) {
  ASSERT_TRUE(english.is_object()) << table;
  for (const std::string& code : kCodes) {
    // English is the measure for the others and comes in as its own argument.
    if (code == "en") continue;
    const auto it = languages.find(code);
    ASSERT_NE(it, languages.end()) << table << ": no file for " << code;
    const Json& texts = it->second;
    ASSERT_TRUE(texts.is_object()) << table << "/" << code << " is not a JSON object";
    for (const auto& [key, value] : english.items()) {
      const auto text = texts.find(key);
      ASSERT_NE(text, texts.end()) << table << "/" << code << " lacks \"" << key << "\"";
      ASSERT_TRUE(text->is_string()) << table << "/" << code << " " << key;
      EXPECT_FALSE(text->get<std::string>().empty()) << table << "/" << code << " " << key;
      EXPECT_EQ(Placeholders(text->get<std::string>()), Placeholders(value.get<std::string>()))
          << table << "/" << code << " \"" << key << "\" keeps other placeholders than English";
    }
    for (const auto& [key, value] : texts.items())
      EXPECT_TRUE(english.contains(key))
          << table << "/" << code << " has the stray \"" << key << "\"";
  }
}

const fs::path kContent = fs::path(KLONDIKE_TEST_SOURCES) / "content" / "i18n";

// The themes' English source holds each key as {"en": text}; the same as key -> text.
Json ThemeEnglish() {
  const Json source = ReadJson(kContent / "theme_localization.json");
  Json english = Json::object();
  // Handed back as it is, so that the caller's is_object check fails instead of seeing an empty
  // table that looks complete.
  if (!source.is_object()) return source;
  for (const auto& [key, entry] : source.items())
    english[key] = entry.is_object() ? entry.value("en", Json()) : Json();
  return english;
}

TEST(TextTables, EveryInterfaceTextIsInEveryLanguageWithEnglishsPlaceholders) {
  ExpectComplete(ReadJson(kContent / "language" / "en.json"), Languages(kContent / "language"),
                 "language");
}

TEST(TextTables, EveryThemeTextIsInEveryLanguageWithEnglishsPlaceholders) {
  const Json english = ThemeEnglish();
  ASSERT_TRUE(english.is_object());
  // ThemeEnglish gives null for an entry without English. It has to be caught here, because
  // ExpectComplete reads each English value as a string and that would throw on null.
  for (const auto& [key, text] : english.items())
    ASSERT_TRUE(text.is_string()) << "theme_localization.json: \"" << key << "\" has no English";
  ExpectComplete(english, Languages(kContent / "theme"), "theme");
}

TEST(TextTables, EveryKeyALayoutNamesIsInTheTable) {
  const Json english = ReadJson(kContent / "language" / "en.json");
  // Held in a std::function so that the lambda can call itself by name for the children, down to
  // the deepest level.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& node,
                                                                  const std::string& file) {
    for (const Json& component : node.value("components", Json::array())) {
      // A component without a key reads as an empty string and is passed over: its text does not
      // come from the table.
      const std::string key = component.value("key", "");
      if (component.value("type", "") == "Text" && !key.empty()) {
        EXPECT_TRUE(english.contains(key)) << file << " names the missing key \"" << key << "\"";
      }
    }
    for (const Json& child : node.value("children", Json::array())) walk(child, file);
  };
  int layouts = 0;
  for (const auto& entry : fs::directory_iterator(KLONDIKE_TEST_LAYOUTS)) {
    if (!entry.path().string().ends_with(".layout.json")) continue;
    walk(ReadJson(entry.path()).value("root", Json::object()), entry.path().filename().string());
    ++layouts;
  }
  // Guards against a pass without any checks, for example when the layout folder is empty or the
  // file ending has changed.
  EXPECT_GT(layouts, 10);
}

// Keys appear in the code as the first argument of a language lookup, or as named constants.
TEST(TextTables, EveryKeyTheCodeNamesIsInTheTable) {
  const Json english = ReadJson(kContent / "language" / "en.json");
  // Finds calls such as Language("title") and captures title; the space after the bracket may
  // include a line break. The literal has to be followed by a comma or a closing bracket, so a key
  // put together with + is not taken for a whole one. The raw string needs the delimiter re
  // because the pattern itself contains a bracket followed by a quote.
  static const std::regex use(R"re((?:Language|LanFormat)\(\s*"([^"]+)"\s*[,)])re");
  int keys = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(KLONDIKE_TEST_SOURCES) / "src")) {
    const std::string name = entry.path().string();
    if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
    // Kept in a named variable because the regex iterator points into the string and must not
    // outlive it.
    const std::string text = ReadText(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), use);
         it != std::sregex_iterator(); ++it) {
      const std::string key = (*it)[1].str();
      EXPECT_TRUE(english.contains(key)) << entry.path().filename() << " names \"" << key << "\"";
      ++keys;
    }
  }
  // At least one match shows that the pattern still fits the way the code writes its lookups.
  EXPECT_GE(keys, 1);
  // The pattern sees quoted literals only, so keys handed over as constants are listed by hand,
  // and the numbered ones, notification_msg_0 to notification_msg_3, are checked after them.
  for (const char* key :
       {Dev::Klondike::HintChoice::key_recycle, Dev::Klondike::HintChoice::key_draw,
        Dev::Klondike::HintChoice::key_shift})
    EXPECT_TRUE(english.contains(key)) << "the hint prompt \"" << key << "\"";
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(english.contains("notification_msg_" + std::to_string(i)));
}

TEST(TextTables, TheBuiltTablesHoldEveryLanguage) {
  // These are the built tables: each key holds an object with one text per language code, unlike
  // the source folders with one file per language.
  for (const char* file : {"Texts/language.json", "Texts/theme_localization.json"}) {
    const Json table = ReadJson(fs::path(KLONDIKE_TEST_ASSETS) / file);
    ASSERT_TRUE(table.is_object()) << file;
    std::map<std::string, int> missing;  // code -> keys without it
    for (const auto& [key, entry] : table.items()) {
      // Adding 0 still creates the entry, so complete languages are compared too. Counting first
      // gives one message per language: a code absent from 40 keys is one failure that names the
      // 40.
      for (const std::string& code : kCodes) missing[code] += entry.contains(code) ? 0 : 1;
    }
    for (const auto& [code, keys] : missing)
      EXPECT_EQ(keys, 0) << file << " lacks " << code << " in " << keys << " keys";
  }
}

}  // namespace
