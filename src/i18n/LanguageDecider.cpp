/*
 * Translates the device's locale into the code the text tables use. GetSystemLanguage splits the
 * work: the base class reads the language and country, SystemLanguageOf names the language, and
 * CodeFor picks the code, trying Chinese first, then the table, then four languages known by their
 * ISO code alone.
 */
#include "LanguageDecider.h"

#include <utility>

namespace Dev::Klondike {

namespace {

const char* TableCode(SystemLanguage system) {
  using L = SystemLanguage;
  static constexpr std::pair<L, const char*> kTable[] = {
      {L::Arabic, "ar"},     {L::Bulgarian, "bg"}, {L::Czech, "cz"},         {L::Danish, "da"},
      {L::Dutch, "nl"},      {L::Finnish, "fi"},   {L::French, "fr"},        {L::German, "de"},
      {L::Greek, "el"},      {L::Hungarian, "hu"}, {L::Icelandic, "is"},     {L::Indonesian, "in"},
      {L::Italian, "it"},    {L::Japanese, "ja"},  {L::Korean, "ko"},        {L::Latvian, "lv"},
      {L::Lithuanian, "lt"}, {L::Norwegian, "no"}, {L::Polish, "pl"},        {L::Portuguese, "pt"},
      {L::Romanian, "ro"},   {L::Russian, "ru"},   {L::SerboCroatian, "sr"}, {L::Slovak, "sk"},
      {L::Slovenian, "sl"},  {L::Spanish, "es"},   {L::Swedish, "sv"},       {L::Thai, "th"},
      {L::Turkish, "tr"},    {L::Ukrainian, "uk"}, {L::Vietnamese, "vi"},
  };
  for (const auto& [language, code] : kTable) {
    if (language == system) return code;
  }
  // Null means no code of its own, as for Hebrew or Basque, and CodeFor goes on to its later
  // cases.
  return nullptr;
}

}  // namespace

std::string LanguageDecider::CodeFor(SystemLanguage system, const std::string& language,
                                     const std::string& country) {
  using L = SystemLanguage;
  if (system == L::Chinese || system == L::ChineseSimplified || system == L::ChineseTraditional) {
    // A locale without a country still needs a script: the simplified one is the most read.
    const std::string region = !country.empty()                  ? country
                               : system == L::ChineseTraditional ? "TW"
                                                                 : "CN";
    // The country is kept as it is, so "HK" gives "zh_HK"; LanguageLocalization finds the nearest
    // script when a text lacks that code.
    return "zh_" + region;
  }
  if (const char* code = TableCode(system)) return code;
  // SystemLanguageOf has no entry for these four, so only the locale's own code tells them apart:
  // "hr" arrives as Unknown and is returned unchanged.
  if (system == L::Unknown &&
      (language == "lb" || language == "hr" || language == "ms" || language == "hi")) {
    return language;
  }
  return default_lan;
}

std::string LanguageDecider::GetSystemLanguage() {
  const std::string language = GetLanguageAndroid();
  // For "cs_CZ.UTF-8" the parts are "cs" and "CZ"; "cs" maps to Czech, whose table code is "cz".
  return CodeFor(SystemLanguageOf(language), language, GetCountryAndroid());
}

}  // namespace Dev::Klondike
