/*
 * Turns typed reads and writes into the two kinds the attached store holds. Bools travel through
 * the integer calls, longs and dates through the string calls. Values written here reach the disk
 * only when the store is flushed, so a group of changes needs a Save at its end.
 */
#include "PersistenceData.h"

#include <charconv>

#include "RulesLog.h"

namespace Zara::Dev {

namespace {

// Holds null until Attach, and is returned by reference so that Attach can replace it. The store
// is never deleted here, so its owner must keep it alive while it is attached.
PreferenceStore*& Store() {
  static PreferenceStore* store = nullptr;
  return store;
}

void Unparsable(const std::string& key, const std::string& kind) {
  ::Dev::Klondike::Log("PersistenceData: the value of " + key + " is not a " + kind +
                       "; using the default");
}

}  // namespace

void PersistenceData::Attach(PreferenceStore* store) { Store() = store; }

void PersistenceData::SetString(const std::string& key, const std::string& value) {
  if (Store()) Store()->SetString(key, value);
}

std::string PersistenceData::GetString(const std::string& key, const std::string& defaultValue) {
  if (!Store()) return defaultValue;
  return Store()->GetString(key).value_or(defaultValue);
}

void PersistenceData::SetInt(const std::string& key, int32_t value) {
  if (Store()) Store()->SetInt(key, value);
}

int32_t PersistenceData::GetInt(const std::string& key, int32_t defaultValue) {
  if (!Store()) return defaultValue;
  return Store()->GetInt(key).value_or(defaultValue);
}

void PersistenceData::SetLong(const std::string& key, int64_t value) {
  SetString(key, std::to_string(value));
}

int64_t PersistenceData::GetLong(const std::string& key, int64_t defaultValue) {
  // HasKey comes first so that an absent key gives the default silently, while an unparsable value
  // is logged.
  if (!Store() || !Store()->HasKey(key)) return defaultValue;
  const std::string text = GetString(key, "");
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits: "12x" stops before the x and 9223372036854775808 is
  // out of range, so both give the default.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    Unparsable(key, "long");
    return defaultValue;
  }
  return value;
}

void PersistenceData::SetDate(const std::string& key, const DateTime& value) {
  SetString(key, value.ToString());
}

DateTime PersistenceData::GetDate(const std::string& key, const DateTime& defaultValue) {
  const std::string text = GetString(key, "");
  // An absent key and an empty stored text look alike here, and neither is logged.
  if (text.empty()) return defaultValue;
  const std::optional<DateTime> date = DateTime::Parse(text);
  if (!date) {
    Unparsable(key, "date");
    return defaultValue;
  }
  return *date;
}

void PersistenceData::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

bool PersistenceData::GetBool(const std::string& key, bool defaultValue) {
  if (!Store()) return defaultValue;
  const std::optional<int32_t> value = Store()->GetInt(key);
  // A stored integer other than 1 reads as false, not as the default: 2 gives false.
  return value ? *value == 1 : defaultValue;
}

bool PersistenceData::HasKey(const std::string& key) { return Store() && Store()->HasKey(key); }

void PersistenceData::DeleteKey(const std::string& key) {
  if (Store()) Store()->DeleteKey(key);
}

void PersistenceData::DeleteKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) DeleteKey(key);
}

void PersistenceData::Clear() {
  if (Store()) Store()->DeleteAll();
}

bool PersistenceData::Save() { return Store() && Store()->Flush(); }

}  // namespace Zara::Dev
