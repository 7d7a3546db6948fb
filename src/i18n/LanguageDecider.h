// Decides the game's language code from the device's system language, and holds the
// language currently applied. The codes are the text tables' own: Czech is "cz",
// Indonesian "in", Chinese "zh_" + the country ("zh_CN", "zh_TW"). Main thread only.
#pragma once

#include <string>

#include "BaseLanguageDecider.h"
#include "SystemLanguage.h"

namespace Dev::Klondike {

class LanguageDecider : public Zara::Dev::BaseLanguageDecider {
 public:
  static constexpr const char* default_lan = "en";

  // The code for the device's language and country.
  static std::string GetSystemLanguage();
  // The code for a system language; `language` and `country` are the locale's codes,
  // needed for Chinese and for the languages outside the engine's list.
  static std::string CodeFor(SystemLanguage system, const std::string& language,
                             const std::string& country);

  void ChooseLanguage(const std::string& code) { currentLanguageIsoName = code; }
  const std::string& CurrentLanguage() const { return currentLanguageIsoName; }
  bool IsDefaultLanguage() const {
    return currentLanguageIsoName.empty() || currentLanguageIsoName == default_lan;
  }

 private:
  std::string currentLanguageIsoName;
};

}  // namespace Dev::Klondike
