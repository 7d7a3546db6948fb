/*
 * Turns option names and text values into typed settings. FromEnvironment starts from the defaults
 * and sends each variable that is set through ApplyOption, the same parser that serves
 * command-line options, so both sources follow the same rules and ranges. Calling ApplyOption on
 * the result afterwards lets an option override a variable.
 */
#include "ServiceSettings.h"

#include <charconv>
#include <cstdlib>

#include "engine/Log.h"

namespace Zara::Dev {

namespace {

// The whole text must be a number: "0.5x" stops early and is refused, as is empty text. The range
// test is written as a negation so that NaN, which from_chars can read, fails it as well.
std::optional<double> ReadNumber(const std::string& text, double min, double max) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= min && value <= max))
    return std::nullopt;
  return value;
}

// Case matters: "TRUE" is neither and gives none.
std::optional<bool> ReadFlag(const std::string& text) {
  if (text == "1" || text == "true" || text == "yes") return true;
  if (text == "0" || text == "false" || text == "no") return false;
  return std::nullopt;
}

}  // namespace

// A value that does not read leaves its field as it was. Text options take any value, the empty
// one included.
bool ServiceSettings::ApplyOption(const std::string& name, const std::string& value) {
  if (name == "--analytics-endpoint") {
    analyticsEndpoint = value;
  } else if (name == "--rating-page") {
    ratingPageUrl = value;
  } else if (name == "--support-address") {
    supportAddress = value;
  } else if (name == "--privacy-policy") {
    privacyPolicyUrl = value;
  } else if (name == "--no-ads") {
    // The flag needs a value like the other options, so "0" can turn it back off.
    const auto flag = ReadFlag(value);
    if (!flag) return false;
    noAds = *flag;
  } else if (name == "--ad-fill") {
    const auto fill = ReadNumber(value, 0.0, 1.0);
    if (!fill) return false;
    adFill = *fill;
  } else if (name == "--ad-load-seconds") {
    const auto seconds = ReadNumber(value, 0.0, 600.0);
    if (!seconds) return false;
    adLoadSeconds = static_cast<float>(*seconds);
  } else {
    return false;
  }
  return true;
}

ServiceSettings ServiceSettings::FromEnvironment(const GetEnv& getEnv) {
  const GetEnv read = getEnv ? getEnv : [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  ServiceSettings settings;
  const std::pair<const char*, const char*> names[] = {
      {"KLONDIKE_ANALYTICS_ENDPOINT", "--analytics-endpoint"},
      {"KLONDIKE_RATING_PAGE", "--rating-page"},
      {"KLONDIKE_SUPPORT_ADDRESS", "--support-address"},
      {"KLONDIKE_PRIVACY_POLICY", "--privacy-policy"},
      {"KLONDIKE_NO_ADS", "--no-ads"},
      {"KLONDIKE_AD_FILL", "--ad-fill"},
      {"KLONDIKE_AD_LOAD_SECONDS", "--ad-load-seconds"},
  };
  for (const auto& [variable, option] : names) {
    const auto value = read(variable);
    // An unset variable is skipped, but one set to nothing is applied: it clears a text setting,
    // while a number or flag refuses it and is logged.
    if (value && !settings.ApplyOption(option, *value)) {
      Engine::Log::Warn(std::string("settings: ignored ") + variable + ", it does not read");
    }
  }
  return settings;
}

}  // namespace Zara::Dev
