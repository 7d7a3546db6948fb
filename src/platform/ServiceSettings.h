// The settings of the services behind the game: the analytics endpoint (off by default),
// the store's rating page, the support address and the house ads' fill and timings. Build
// defaults, overridden by environment variables and then by command-line options. Plain
// value; read once at start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Zara::Dev {

struct ServiceSettings {
  std::string analyticsEndpoint;  // empty: events are only written down
  std::string ratingPageUrl = "https://klondike.example/rate";
  std::string supportAddress = "support@klondike.example";
  std::string privacyPolicyUrl = "https://klondike.example/privacy";
  bool noAds = false;              // the client shows nothing; the rules still run
  double adFill = 1.0;             // the share of ad requests that load, 0 to 1
  float adLoadSeconds = 2.0f;      // how long an ad takes to load
  float closeAfterSeconds = 3.0f;  // before a full-screen card can be closed
  float rewardedSeconds = 8.0f;    // the length of a rewarded presentation

  using GetEnv = std::function<std::optional<std::string>(const char* name)>;
  // The defaults with KLONDIKE_ANALYTICS_ENDPOINT, KLONDIKE_RATING_PAGE,
  // KLONDIKE_SUPPORT_ADDRESS, KLONDIKE_PRIVACY_POLICY, KLONDIKE_NO_ADS, KLONDIKE_AD_FILL and
  // KLONDIKE_AD_LOAD_SECONDS applied; values that do not read are ignored (logged). The process
  // environment when getEnv is empty.
  static ServiceSettings FromEnvironment(const GetEnv& getEnv = {});
  // Applies one "--name value" option it knows; false for any other name or a bad value.
  bool ApplyOption(const std::string& name, const std::string& value);
};

}  // namespace Zara::Dev
