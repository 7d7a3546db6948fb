/*
 * Lower-cases language and country codes and fills in those still empty, leaving a code that is
 * already set alone.
 */
#include "LanAndCountry.h"

#include <algorithm>
#include <cctype>

namespace Dev::Klondike {

void LanAndCountry::UseDefaultLanAndCountryWhenEmpty(const GameFacts& facts) {
  if (lan.empty() && facts.systemLanguage) lan = Lower(facts.systemLanguage());
  if (countryCode.empty() && facts.contextCountryCode)
    countryCode = Lower(facts.contextCountryCode());
}

std::string LanAndCountry::Lower(std::string text) {
  // std::tolower needs a value in the unsigned char range; a negative char would be undefined
  // behaviour.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace Dev::Klondike
