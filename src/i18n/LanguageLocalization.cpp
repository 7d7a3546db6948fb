/*
 * Fills a dictionary with one text per key, in the best language each entry offers. Parse gets the
 * order of codes from ReadingOrder once and uses it for every key, so Find and the other lookups
 * need no fallback to another language.
 */
#include "LanguageLocalization.h"

#include <nlohmann/json.hpp>

#include "BoundedJson.h"
#include "engine/Log.h"

namespace Zara::Dev {

namespace {

// Hong Kong and Macau write the traditional script; Singapore and the rest the simplified.
std::string NearestChinese(const std::string& language) {
  // Skips the three characters of "zh_": "zh_HK" gives "HK" and so "zh_TW", while a plain "zh" has
  // no country and gives "zh_CN".
  const std::string country = language.size() > 3 ? language.substr(3) : std::string();
  return country == "TW" || country == "HK" || country == "MO" ? "zh_TW" : "zh_CN";
}

}  // namespace

std::vector<std::string> LanguageLocalization::ReadingOrder(const std::string& language) {
  std::vector<std::string> order;
  if (!language.empty()) order.push_back(language);
  if (language == "zh" || language.starts_with("zh_")) {
    const std::string nearest = NearestChinese(language);
    // Avoids reading a code twice: "zh_HK" yields zh_HK, zh_TW, en, but "zh_CN" only zh_CN, en.
    if (nearest != language) order.push_back(nearest);
  }
  if (language != fallback_language) order.emplace_back(fallback_language);
  return order;
}

bool LanguageLocalization::Parse(std::string_view text, const std::string& language) {
  dic.clear();
  std::string error;
  // A failed parse becomes a discarded value, which is no object, so the check below covers it
  // too.
  const nlohmann::json table =
      Zara::Dev::IO::ParseJson(text, error).value_or(nlohmann::json::value_t::discarded);
  if (!table.is_object()) {
    Engine::Log::Warn("a language table is not a JSON object; its texts show their keys");
    return false;
  }
  const std::vector<std::string> order = ReadingOrder(language);
  for (const auto& [key, entry] : table.items()) {
    if (!entry.is_object()) continue;
    for (const std::string& code : order) {
      const auto it = entry.find(code);
      // The first code with a string wins, even an empty one; a key with no string under these
      // codes stays out of the dictionary.
      if (it != entry.end() && it->is_string()) {
        dic.emplace(key, it->get<std::string>());
        break;
      }
    }
  }
  return true;
}

std::optional<std::string> LanguageLocalization::Find(std::string_view key) const {
  const auto it = dic.find(std::string(key));
  if (it == dic.end()) return std::nullopt;
  return it->second;
}

std::string LanguageLocalization::operator[](const std::string& key) const {
  return Find(key).value_or(key);
}

}  // namespace Zara::Dev
