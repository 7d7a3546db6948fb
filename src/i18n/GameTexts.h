// The game's two text tables, the interface texts (`Language`) and the themes' texts
// (`ThemeLocalization`), with the language decider and the table files they are read
// from. Applies the player's language (`UpdateLanguage`), plugs the tables into the game
// behaviours' lookups and gives layouts their localized texts. Owns the tables; the game
// context holds one for the whole run. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "LanguageDecider.h"
#include "LanguageLocalization.h"

namespace Engine {
struct LayoutOptions;
}

namespace Dev::Klondike {

class GameTexts {
 public:
  static constexpr const char* language_file = "Texts/language.json";
  static constexpr const char* theme_file = "Texts/theme_localization.json";
  static constexpr const char* language_list_file = "Texts/languages.json";
  // Told the code of every language applied (the fonts pick their letter shapes by it).
  static inline std::function<void(const std::string& code)> onLanguageApplied;

  // Reads both table files from the streaming assets folder; a missing file is logged and
  // leaves its table empty (every text shows its key).
  void LoadTables(const std::filesystem::path& streamingAssets);
  void SetTableTexts(std::string languageText, std::string themeText);
  // The language dialog's list from the streaming assets folder; "[]" when it cannot be read.
  static std::string LanguageList(const std::filesystem::path& streamingAssets);

  // The language applied for this run only, ahead of the stored one (a command line's).
  void OverrideLanguage(std::optional<std::string> code) { runLanguage = std::move(code); }

  // Sets the decider's language to the player's (or the run's) and reads both tables in it.
  void UpdateLanguage();
  // The player's choice: stored, applied, and announced so every text redraws.
  void ChooseLanguage(const std::string& code);
  const std::string& CurrentLanguage() const { return s_LanguageDecider.CurrentLanguage(); }

  // Makes the game behaviours' lookups read these tables and a fresh installation start
  // in the system language.
  void Install();
  // Layout texts with a key take this table's text and keep it in the player's language.
  void Localize(Engine::LayoutOptions& options) const;

  Zara::Dev::LanguageLocalization Language;
  Zara::Dev::LanguageLocalization ThemeLocalization;
  LanguageDecider s_LanguageDecider;

 private:
  std::string languageTxt;
  std::string themeLocalizationTxt;
  std::optional<std::string> runLanguage;
};

}  // namespace Dev::Klondike
