/*
 * Feeds ServiceSettings text through its two entrances, a lookup callback and a single option, and
 * checks which values reach the fields. The lookup reads a local map, so the results do not depend
 * on the machine's own environment.
 */
#include "ServiceSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Zara::Dev::ServiceSettings;

TEST(ServiceSettingsTest, EnvironmentOverridesTheDefaultsAndBadValuesAreIgnored) {
  const std::map<std::string, std::string> env = {
      {"KLONDIKE_ANALYTICS_ENDPOINT", "http://127.0.0.1:9/events"},
      {"KLONDIKE_AD_FILL", "0.25"},
      {"KLONDIKE_AD_LOAD_SECONDS", "soon"},
      {"KLONDIKE_NO_ADS", "maybe"},
  };
  const ServiceSettings settings =
      ServiceSettings::FromEnvironment([&](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
      });
  EXPECT_EQ(settings.analyticsEndpoint, "http://127.0.0.1:9/events");
  EXPECT_DOUBLE_EQ(settings.adFill, 0.25);
  // "soon" is no number, so the field must keep its default; comparing with a fresh object holds
  // even if that default is changed.
  EXPECT_EQ(settings.adLoadSeconds, ServiceSettings{}.adLoadSeconds);
  EXPECT_FALSE(settings.noAds);
}

TEST(ServiceSettingsTest, OptionsAreCheckedBeforeTheyApply) {
  struct Case {
    const char* name;
    const char* value;
    bool accepted;
  };
  // The nan row matters because ordered comparisons with nan are false, so a plain test for below
  // 0 or above 1 would let it in.
  const std::vector<Case> cases = {
      {"--ad-fill", "1", true},
      {"--ad-fill", "1.5", false},
      {"--ad-fill", "-0.1", false},
      {"--ad-fill", "nan", false},
      {"--no-ads", "1", true},
      {"--ad-load-seconds", "0", true},
      {"--rating-page", "https://r", true},
      {"--unknown", "1", false},
  };
  for (const Case& c : cases) {
    ServiceSettings settings;
    EXPECT_EQ(settings.ApplyOption(c.name, c.value), c.accepted) << c.name << " " << c.value;
  }
  ServiceSettings off;
  off.ApplyOption("--no-ads", "1");
  EXPECT_TRUE(off.noAds);
}

}  // namespace
