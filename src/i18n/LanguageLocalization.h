// A text table: text key -> text of one language, read from the table format (one JSON
// object, key -> {language code -> text}). Owns its dictionary. A key without the chosen
// language takes English; a Chinese code the table lacks takes the nearest Chinese script.
// Depends on the JSON reader only. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zara::Dev {

class LanguageLocalization {
 public:
  static constexpr const char* fallback_language = "en";

  // Empties the table and fills it with each key's text in `language`. False (and an
  // empty table) when the text is not a JSON object; bad entries are skipped.
  bool Parse(std::string_view text, const std::string& language);

  // The key's text; the key itself when the table lacks it, so a missing text shows itself.
  std::string operator[](const std::string& key) const;
  std::optional<std::string> Find(std::string_view key) const;
  bool ContainsKey(const std::string& key) const { return dic.contains(key); }
  std::size_t size() const { return dic.size(); }

  // The codes a key's entry is read in, best first: the code, for Chinese its nearest
  // script, then English.
  static std::vector<std::string> ReadingOrder(const std::string& language);

 private:
  std::unordered_map<std::string, std::string> dic;
};

}  // namespace Zara::Dev
