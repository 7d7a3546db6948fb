// Puts the engine's stored preferences under the player data facade.
#pragma once

#include "PersistenceData.h"
#include "engine/Preferences.h"

namespace Zara::Dev {

// Passes every call straight through to the engine's preferences, with no cache, key prefix or
// default of its own, so a read returns the engine's optional unchanged and the caller above picks
// the fallback for a missing key.
class EnginePreferenceStore final : public PreferenceStore {
 public:
  // Only a reference is kept, so the preferences object must outlive the store.
  explicit EnginePreferenceStore(Engine::Preferences& preferences) : preferences(preferences) {}

  std::optional<int32_t> GetInt(const std::string& key) const override {
    return preferences.GetInt(key);
  }
  std::optional<std::string> GetString(const std::string& key) const override {
    return preferences.GetString(key);
  }
  void SetInt(const std::string& key, int32_t value) override { preferences.SetInt(key, value); }
  void SetString(const std::string& key, const std::string& value) override {
    preferences.SetString(key, value);
  }
  bool HasKey(const std::string& key) const override { return preferences.HasKey(key); }
  void DeleteKey(const std::string& key) override { preferences.DeleteKey(key); }
  void DeleteAll() override { preferences.DeleteAll(); }
  bool Flush() override { return preferences.Flush(); }

 private:
  Engine::Preferences& preferences;
};

}  // namespace Zara::Dev
