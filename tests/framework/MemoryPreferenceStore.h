// A preference store kept in memory that counts its flushes: the platform store's
// stand-in where a test needs to look at what was written and when.
#pragma once

#include <map>
#include <variant>

#include "PersistenceData.h"

namespace Zara::Dev::Testing {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<int32_t> GetInt(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int32_t>(it->second)) return std::nullopt;
    return std::get<int32_t>(it->second);
  }
  std::optional<std::string> GetString(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  void SetInt(const std::string& key, int32_t value) override { values[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  void DeleteAll() override { values.clear(); }
  bool Flush() override {
    ++flushes;
    flushed = values;
    return true;
  }

  std::map<std::string, std::variant<int32_t, std::string>> values;
  std::map<std::string, std::variant<int32_t, std::string>> flushed;
  int flushes = 0;
};

// Attaches a fresh store for the life of a test.
class AttachedStore {
 public:
  AttachedStore() { PersistenceData::Attach(&store); }
  ~AttachedStore() { PersistenceData::Attach(nullptr); }
  MemoryPreferenceStore store;
};

}  // namespace Zara::Dev::Testing
