// text-tables OUT FILE...: writes the text table OUT (key -> {language code -> text}) from
// files that are either tables already or one language's texts (key -> text) named after
// the language's code ("de.json"). Keys keep the order of the first file that names them.
// OUT is rewritten only when its bytes change, so the build redoes no more than needed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

using Json = nlohmann::ordered_json;

namespace {

bool Read(const std::filesystem::path& file, Json& out) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  out = Json::parse(text.str(), nullptr, false);
  if (!in || !out.is_object()) {
    std::cerr << "text-tables: " << file << " is not a JSON object\n";
    return false;
  }
  return true;
}

// False when a text is not a string: a table must hold nothing else.
bool Merge(const Json& source, const std::string& code, Json& table) {
  for (const auto& [key, value] : source.items()) {
    if (value.is_string() && !code.empty()) {
      table[key][code] = value;
    } else if (value.is_object() && code.empty()) {
      for (const auto& [language, text] : value.items()) {
        if (!text.is_string()) return false;
        table[key][language] = text;
      }
    } else {
      std::cerr << "text-tables: the entry \"" << key << "\" is not a text\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: text-tables OUT FILE...\n";
    return 2;
  }
  Json table = Json::object();
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    Json source;
    if (!Read(file, source)) return 1;
    const bool isTable = !source.empty() && source.begin()->is_object();
    if (!Merge(source, isTable ? std::string() : file.stem().string(), table)) return 1;
  }
  const std::string bytes = table.dump(1) + "\n";
  const std::filesystem::path out = argv[1];
  std::ifstream old(out, std::ios::binary);
  std::stringstream current;
  current << old.rdbuf();
  if (old && current.str() == bytes) return 0;
  old.close();
  std::filesystem::create_directories(out.parent_path());
  const std::filesystem::path temporary = out.string() + ".tmp";
  std::ofstream(temporary, std::ios::binary) << bytes;
  std::filesystem::rename(temporary, out);
  return 0;
}
