// The lower-case language and country codes the ad and rating rules consult, filled on
// first need from the device (language) and the application's country lookup. Shared so
// that both rules fill them the same way. Plain value; main thread only.
#pragma once

#include <string>

#include "GameFacts.h"

namespace Dev::Klondike {

class LanAndCountry {
 public:
  // An empty code becomes the device's (language) or the context's (country), lowered.
  void UseDefaultLanAndCountryWhenEmpty(const GameFacts& facts);
  void SetLan(const std::string& value) { lan = Lower(value); }
  void SetCountryCode(const std::string& value) { countryCode = Lower(value); }
  const std::string& GetLan() const { return lan; }
  const std::string& GetCountryCode() const { return countryCode; }

  static std::string Lower(std::string text);

 private:
  std::string lan;
  std::string countryCode;
};

}  // namespace Dev::Klondike
