/*
 * Finds the language for an ISO code by walking a fixed table from code to language. Several codes
 * may lead to one language, but each code stands in the table once, so the order of the entries
 * does not matter.
 */
#include "SystemLanguage.h"

#include <utility>

namespace Dev::Klondike {

SystemLanguage SystemLanguageOf(std::string_view isoCode) {
  using L = SystemLanguage;
  // Old and new codes both appear in locales (iw/he, in/id, nb/nn/no, sh/sr/bs).
  static constexpr std::pair<std::string_view, L> kCodes[] = {
      {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
      {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
      {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
      {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
      {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
      {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
      {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
      {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
      {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
      {"lt", L::Lithuanian},    {"no", L::Norwegian},     {"nb", L::Norwegian},
      {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
      {"ro", L::Romanian},      {"ru", L::Russian},       {"sr", L::SerboCroatian},
      {"sh", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
      {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
      {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},
      {"vi", L::Vietnamese},    {"mo", L::Romanian},
  };
  for (const auto& [code, language] : kCodes) {
    // The match is exact and case-sensitive: "iw" and "he" both give Hebrew, but "DE" gives
    // Unknown.
    if (code == isoCode) return language;
  }
  // LanguageDecider::CodeFor relies on Unknown for "lb", "hr", "ms" and "hi"; a language added
  // here for one of them also needs a code in its table, or it would turn into English.
  return L::Unknown;
}

}  // namespace Dev::Klondike
