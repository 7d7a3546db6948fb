// The player's stored preferences as typed values: strings and ints as stored, bools as
// 1/0 (true only for 1), longs as decimal text, dates in the US English general form.
// A facade over the store the application attaches at start-up; a value that does not
// parse reads as the caller's default (logged). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"

namespace Zara::Dev {

// The platform key/value store underneath: 32-bit integers and strings, written to the
// disk only by Flush.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual std::optional<int32_t> GetInt(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual bool Flush() = 0;
};

class PersistenceData {
 public:
  // The store every call goes to; without one, reads give defaults and writes are lost.
  static void Attach(PreferenceStore* store);

  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static void SetLong(const std::string& key, int64_t value);
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  static void SetDate(const std::string& key, const DateTime& value);
  static DateTime GetDate(const std::string& key, const DateTime& defaultValue);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteKeys(const std::vector<std::string>& keys);
  static void Clear();
  static bool Save();
};

}  // namespace Zara::Dev
