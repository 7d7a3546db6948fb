/*
 * These tests parse bundle manifests from JSON text, query the dependencies and check that
 * inconsistent ones are refused with a reason. Dependencies come either as listed or as a full
 * walk that puts what is needed first. Parsing rejects cycles, but a manifest built in code can
 * hold one, so the walk must end by itself.
 */
#include "engine/BundleManifest.h"

#include <gtest/gtest.h>

namespace {

using Engine::BundleManifest;

// "theme/theme_3" reaches "common" both directly and through "ui", which tests that duplicates are
// dropped.
constexpr const char* kManifest = R"({
  "format": 1,
  "bundles": {
    "_GameBundles": [],
    "cardback": [],
    "cardface0": [],
    "common": [],
    "ui": ["common"],
    "pausedialog": ["ui", "cardback"],
    "theme/theme_3": ["ui", "common"]
  }
})";

TEST(BundleManifestTest, GivesDirectAndAllDependenciesNeededFirst) {
  const auto parsed = BundleManifest::Parse(kManifest);
  ASSERT_TRUE(parsed) << parsed.Error();
  const BundleManifest& manifest = parsed.Value();
  EXPECT_TRUE(manifest.Has("theme/theme_3"));
  EXPECT_FALSE(manifest.Has("theme/theme_4"));
  EXPECT_EQ(manifest.Dependencies("pausedialog"), (std::vector<std::string>{"ui", "cardback"}));
  // Each bundle follows its own needs: "ui" comes first in the list but needs "common", so the
  // order is common, ui, cardback. The bundle asked about is not included.
  EXPECT_EQ(manifest.AllDependencies("pausedialog"),
            (std::vector<std::string>{"common", "ui", "cardback"}));
  EXPECT_EQ(manifest.AllDependencies("theme/theme_3"), (std::vector<std::string>{"common", "ui"}))
      << "a bundle reached twice is listed once";
  EXPECT_TRUE(manifest.AllDependencies("cardface0").empty());
  // An unknown id gives the same empty list as a bundle without needs; Has tells them apart.
  EXPECT_TRUE(manifest.AllDependencies("unknown").empty());
}

TEST(BundleManifestTest, WritesWhatItReads) {
  const auto parsed = BundleManifest::Parse(kManifest);
  ASSERT_TRUE(parsed);
  // Compares the parsed contents, so the written text may be laid out differently.
  const auto again = BundleManifest::Parse(parsed.Value().ToJson());
  ASSERT_TRUE(again) << again.Error();
  EXPECT_EQ(again.Value().BundleIds(), parsed.Value().BundleIds());
  for (const auto& id : parsed.Value().BundleIds()) {
    EXPECT_EQ(again.Value().Dependencies(id), parsed.Value().Dependencies(id)) << id;
  }
}

TEST(BundleManifestTest, RefusesInconsistentManifestsSayingWhy) {
  // Each reason is a fragment the error must contain. The last two cases show a cycle of one
  // bundle and a cycle through three.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"", "not valid JSON"},
      {"[1]", "not a JSON object"},
      {R"({"bundles":{}})", "format"},
      {R"({"format":2,"bundles":{}})", "format"},
      {R"({"format":1})", "bundles"},
      {R"({"format":1,"bundles":{"a":"b"}})", "not a list"},
      {R"({"format":1,"bundles":{"a":[3]}})", "not text"},
      {R"({"format":1,"bundles":{"a":["b"]}})", "b, which is not listed"},
      {R"({"format":1,"bundles":{"../a":[]}})", "not a valid bundle id"},
      {R"({"format":1,"bundles":{"a":["a"]}})", "depends on itself"},
      {R"({"format":1,"bundles":{"a":["b"],"b":["c"],"c":["a"]}})", "depends on itself"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = BundleManifest::Parse(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_NE(parsed.Error().find(reason), std::string::npos) << text << " -> " << parsed.Error();
  }
}

TEST(BundleManifestTest, ACycleBuiltInCodeDoesNotHangTheWalk) {
  BundleManifest manifest;
  manifest.Add("a", {"b"});
  manifest.Add("b", {"a"});
  EXPECT_FALSE(manifest.Check().empty());
  // The walk from a finds b, meets a again and stops, without listing the start itself.
  EXPECT_EQ(manifest.AllDependencies("a"), std::vector<std::string>{"b"});
}

}  // namespace
