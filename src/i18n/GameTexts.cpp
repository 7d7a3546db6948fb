/*
 * Keeps the raw JSON of both text tables and parses it again whenever a language is applied. The
 * texts must be set before UpdateLanguage, which picks the language, fills both tables and then
 * tells onLanguageApplied. Lookups given out by Install and Localize search the tables at call
 * time, so they follow a language change without being installed again.
 */
#include "GameTexts.h"

#include "GameBehaviour.h"
#include "GameData.h"
#include "GameEvents.h"
#include "IoUtil.h"
#include "LocalizeText.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace Dev::Klondike {

void GameTexts::LoadTables(const std::filesystem::path& streamingAssets) {
  auto read = [&](const char* file) {
    std::optional<std::string> text =
        Zara::Dev::IO::IoUtil::ReadAllText((streamingAssets / file).string());
    if (!text) Engine::Log::Warn(std::string("no text table at ") + file + "; texts show keys");
    // An empty object still parses, so a missing file gives an empty table without a second
    // warning from Parse.
    return text.value_or("{}");
  };
  SetTableTexts(read(language_file), read(theme_file));
}

std::string GameTexts::LanguageList(const std::filesystem::path& streamingAssets) {
  std::optional<std::string> text =
      Zara::Dev::IO::IoUtil::ReadAllText((streamingAssets / language_list_file).string());
  if (!text) Engine::Log::Warn(std::string("no language list at ") + language_list_file);
  return text.value_or("[]");
}

void GameTexts::SetTableTexts(std::string languageText, std::string themeText) {
  languageTxt = std::move(languageText);
  themeLocalizationTxt = std::move(themeText);
}

void GameTexts::UpdateLanguage() {
  // The run's language wins over the stored one and is not written to the game data.
  s_LanguageDecider.ChooseLanguage(runLanguage.value_or(GameData::Instance().Language()));
  Engine::Log::Info("language 1: " + s_LanguageDecider.CurrentLanguage());
  Language.Parse(languageTxt, s_LanguageDecider.CurrentLanguage());
  ThemeLocalization.Parse(themeLocalizationTxt, s_LanguageDecider.CurrentLanguage());
  if (onLanguageApplied) onLanguageApplied(s_LanguageDecider.CurrentLanguage());
}

void GameTexts::ChooseLanguage(const std::string& code) {
  GameData::Instance().SetLanguage(code);
  // Without this reset UpdateLanguage would apply the run's language again instead of the one just
  // chosen.
  runLanguage.reset();
  UpdateLanguage();
  // Must come last: listeners look their texts up during the dispatch and need the new tables.
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(Zara::Dev::Framework::LanguageUpdateEvt{});
}

void GameTexts::Install() {
  // The lookups keep a pointer to this object, so it must outlive their use.
  GameBehaviour::languageTable = [this](const std::string& key) { return Language.Find(key); };
  GameBehaviour::themeTable = [this](const std::string& key) {
    return ThemeLocalization.Find(key);
  };
  GameData::Instance().defaultLanguage = &LanguageDecider::GetSystemLanguage;
}

// A text whose entry is a format ("Get {0} coins") is filled by its dialog's code: the
// layout keeps its sample text and nothing redraws it with the bare format.
void GameTexts::Localize(Engine::LayoutOptions& options) const {
  auto isFormat = [this](std::string_view key) {
    const std::optional<std::string> text = Language.Find(key);
    return text && text->find("{0}") != std::string::npos;
  };
  options.localize = [this, isFormat](std::string_view key) -> std::optional<std::string> {
    // No text is returned for a format, just as for an unknown key.
    if (isFormat(key)) return std::nullopt;
    return Language.Find(key);
  };
  options.onTextKey = [isFormat](Engine::Text& text, const std::string& key) {
    if (!isFormat(key)) text.gameObject()->AddComponent<LocalizeText>()->key = key;
  };
}

}  // namespace Dev::Klondike
