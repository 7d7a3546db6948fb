/*
 * Derives a language code and a country code from the locale environment. Both getters ask
 * LocaleName anew on each call, so a replaced reader takes effect at once, and each checks its own
 * part of the name before using it.
 */
#include "BaseLanguageDecider.h"

#include <cctype>
#include <cstdlib>

namespace Zara::Dev {

namespace {

std::optional<std::string> ReadProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsLetters(const std::string& s) {
  for (const char c : s) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  // An empty string does not count as letters, so a locale such as "_DE" falls back to "en".
  return !s.empty();
}

std::string Cased(std::string s, bool upper) {
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return s;
}

}  // namespace

BaseLanguageDecider::EnvironmentReader& BaseLanguageDecider::environment() {
  static EnvironmentReader reader = ReadProcessEnvironment;
  return reader;
}

// "language[_COUNTRY][.encoding][@modifier]", as POSIX names a locale.
std::string BaseLanguageDecider::LocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A reader that holds no function counts as an environment with nothing set.
    const std::optional<std::string> value = environment() ? environment()(name) : std::nullopt;
    if (value && !value->empty()) {
      // "de_DE.UTF-8" is cut to "de_DE" and "C.UTF-8" to "C", which then reads as "en"; without
      // either mark the whole value stays.
      const std::string locale = value->substr(0, value->find_first_of(".@"));
      return locale == "C" || locale == "POSIX" ? std::string("en") : locale;
    }
  }
  return "en";
}

std::string BaseLanguageDecider::GetLanguageAndroid() {
  const std::string locale = LocaleName();
  const std::string language = locale.substr(0, locale.find_first_of("_-"));
  return IsLetters(language) && language.size() <= 3 ? Cased(language, false) : "en";
}

std::string BaseLanguageDecider::GetCountryAndroid() {
  const std::string locale = LocaleName();
  const std::size_t cut = locale.find_first_of("_-");
  if (cut == std::string::npos) return {};
  const std::string country = locale.substr(cut + 1);
  // "pt_br" gives "BR"; "es_419" gives an empty country, as digits are refused.
  return IsLetters(country) && country.size() <= 3 ? Cased(country, true) : std::string();
}

}  // namespace Zara::Dev
