// A string-keyed set of text values with typed access, saved as one compact JSON object of
// strings. PersistentPropData binds a set to its file (atomic writes); RuntimePropertiesData
// is a set of values of any type kept in memory only. A value that does not parse as the
// requested type reads as the caller's default (logged).
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "DateTime.h"

namespace Zara::Dev::Data {

class PropertiesData {
 public:
  virtual ~PropertiesData() = default;

  void SetupAsEmpty() { values.clear(); }
  bool Has(const std::string& key) const { return values.count(key) > 0; }
  void Remove(const std::string& key) { values.erase(key); }
  void RemoveAll() { values.clear(); }
  // The text of the key; empty when absent.
  std::string Get(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void Put(const std::string& key, const std::string& text) { values[key] = text; }
  void Put(const std::string& key, const char* text) { values[key] = text; }

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  void Put(const std::string& key, int32_t value) { values[key] = std::to_string(value); }
  bool GetBool(const std::string& key, bool defaultValue) const;
  void Put(const std::string& key, bool value) { values[key] = value ? "True" : "False"; }
  float GetFloat(const std::string& key, float defaultValue) const;
  void Put(const std::string& key, float value);
  int64_t GetLong(const std::string& key, int64_t defaultValue) const;
  void Put(const std::string& key, int64_t value) { values[key] = std::to_string(value); }
  DateTime GetDateTime(const std::string& key, const DateTime& defaultValue) const;
  void Put(const std::string& key, const DateTime& value) { values[key] = value.ToString(); }

  // Replaces the set by the members of a JSON object; false (set emptied) when the text is
  // not one.
  bool Restore(const std::string& content);
  bool Save(const std::string& path) const;
  std::string ToJsonText() const;

 protected:
  std::map<std::string, std::string> values;
};

class PersistentPropData : public PropertiesData {
 public:
  explicit PersistentPropData(std::string path) : path(std::move(path)) {}
  // Reads the file when it exists; a missing or damaged file gives an empty set.
  void Restore();
  bool Save();
  const std::string& Path() const { return path; }

 private:
  std::string path;
};

class RuntimePropertiesData {
 public:
  bool Has(const std::string& key) const { return values.count(key) > 0; }
  void Remove(const std::string& key) { values.erase(key); }
  void RemoveAll() { values.clear(); }
  const std::any* Get(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
  void Put(const std::string& key, std::any value) { values[key] = std::move(value); }
  // None when absent or of another type.
  template <class T>
  std::optional<T> Get(const std::string& key) const {
    const std::any* value = Get(key);
    if (!value) return std::nullopt;
    if (const T* typed = std::any_cast<T>(value)) return *typed;
    return std::nullopt;
  }
  template <class T>
  T Get(const std::string& key, T defaultValue) const {
    return Get<T>(key).value_or(std::move(defaultValue));
  }

 private:
  std::map<std::string, std::any> values;
};

}  // namespace Zara::Dev::Data
