// What the device says about its locale: the language code and the country code of its
// default locale. On the desktop that is the locale environment (LC_ALL, then
// LC_MESSAGES, then LANG, the first one set); tests replace the environment reader.
// Depends on nothing but the standard library.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Zara::Dev {

class BaseLanguageDecider {
 public:
  using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

  virtual ~BaseLanguageDecider() = default;

  // Lower-case language code of the default locale ("de"); "en" for the C/POSIX locale.
  static std::string GetLanguageAndroid();
  // Upper-case country code of the default locale ("DE"); empty when it names none.
  static std::string GetCountryAndroid();

  // Reads the process environment unless a test set another reader.
  static EnvironmentReader& environment();

 private:
  static std::string LocaleName();
};

}  // namespace Zara::Dev
