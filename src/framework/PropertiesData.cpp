/*
 * Stores each value as text in one map and converts it on the way in and out. The typed getters
 * share a pattern: an absent key gives the default silently, while text that does not parse is
 * logged first. Restore and ToJsonText move the whole map from and to a JSON object, and
 * PersistentPropData runs the load and save against its own path. After a load, numbers stay text
 * until a getter parses them.
 */
#include "PropertiesData.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "BoundedJson.h"
#include "IoUtil.h"
#include "RulesLog.h"

namespace Zara::Dev::Data {

namespace {

void Unparsable(const std::string& key, const char* kind) {
  ::Dev::Klondike::Log("PropertiesData: " + key + " is not a " + kind + "; using the default");
}

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used and the value must fit: "-12" parses, but "12a", " 12" and an
  // empty text do not, nor does 3000000000 as int32_t.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Any JSON value as the text the set holds: strings as they are, booleans as True/False.
std::string AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return "";
  // Numbers and nested values become their JSON text, so 5 is held as "5" and can be read by
  // GetInt.
  return value.dump();
}

}  // namespace

std::string PropertiesData::Get(const std::string& key) const { return GetString(key, ""); }

std::string PropertiesData::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
  const auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

int32_t PropertiesData::GetInt(const std::string& key, int32_t defaultValue) const {
  if (!Has(key)) return defaultValue;
  if (auto value = ParseWhole<int32_t>(Get(key))) return *value;
  Unparsable(key, "integer");
  return defaultValue;
}

bool PropertiesData::GetBool(const std::string& key, bool defaultValue) const {
  if (!Has(key)) return defaultValue;
  const std::string text = Get(key);
  // Only these four spellings count; "1" or "TRUE" is logged and gives the default.
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  Unparsable(key, "boolean");
  return defaultValue;
}

void PropertiesData::Put(const std::string& key, float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  // to_chars gives the shortest text that reads back as the same float, such as 0.1, where
  // to_string gives 0.100000.
  values[key] = error == std::errc{} ? std::string(text, end) : std::to_string(value);
}

float PropertiesData::GetFloat(const std::string& key, float defaultValue) const {
  if (!Has(key)) return defaultValue;
  const std::string text = Get(key);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    Unparsable(key, "number");
    return defaultValue;
  }
  return value;
}

int64_t PropertiesData::GetLong(const std::string& key, int64_t defaultValue) const {
  if (!Has(key)) return defaultValue;
  if (auto value = ParseWhole<int64_t>(Get(key))) return *value;
  Unparsable(key, "long");
  return defaultValue;
}

DateTime PropertiesData::GetDateTime(const std::string& key, const DateTime& defaultValue) const {
  if (!Has(key)) return defaultValue;
  if (auto date = DateTime::Parse(Get(key))) return *date;
  Unparsable(key, "date");
  return defaultValue;
}

bool PropertiesData::Restore(const std::string& content) {
  // Emptied before parsing, so a failure never leaves old values behind.
  values.clear();
  std::string error;
  const std::optional<nlohmann::json> json = IO::ParseJson(content, error);
  if (json && !json->is_object()) error = "is not an object";
  // ParseJson has to fill error whenever it returns no value, since json is dereferenced below on
  // the strength of this test.
  if (!error.empty()) {
    ::Dev::Klondike::Log("PropertiesData: unreadable properties (the text " + error + ")");
    return false;
  }
  for (const auto& [key, value] : json->items()) values[key] = AsText(value);
  return true;
}

std::string PropertiesData::ToJsonText() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, text] : values) json[key] = text;
  // A value put with bytes that are not UTF-8 is written with replacement characters; a
  // throw here would lose the whole set.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PropertiesData::Save(const std::string& path) const {
  IO::IoUtil::CreateParentDir(path);
  return ::Dev::Klondike::WriteFileAtomically(path, ToJsonText());
}

void PersistentPropData::Restore() {
  const std::optional<std::string> text = IO::IoUtil::ReadAllText(path);
  if (!text) {
    SetupAsEmpty();
    return;
  }
  // The class's own Restore hides the base one, hence the qualified call, which also empties the
  // set when the text is damaged.
  PropertiesData::Restore(*text);
}

bool PersistentPropData::Save() { return PropertiesData::Save(path); }

}  // namespace Zara::Dev::Data
