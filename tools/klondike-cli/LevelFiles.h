// Where the level catalogue's files live under a content folder, and reading them as
// JSON with clear errors. Shared by `levels generate` and `levels verify`.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace KlondikeCli {

struct LevelFiles {
  explicit LevelFiles(std::filesystem::path content) : content(std::move(content)) {}

  std::filesystem::path content;
  std::filesystem::path Tour() const { return content / "levels" / "tour.json"; }
  std::filesystem::path LevelInfo(bool experiment) const {
    return content / "levels" / (experiment ? "level_info_experiment.json" : "level_info.json");
  }
  std::filesystem::path Solutions(bool experiment) const {
    return content / "levels" /
           (experiment ? "level_solutions_experiment.json" : "level_solutions.json");
  }
  std::filesystem::path ThemeConfig() const { return content / "levels" / "theme_config.json"; }
  std::filesystem::path SightFile(int themeId) const {
    return content / "theme_config" / "theme" / ("theme_" + std::to_string(themeId) + ".json");
  }
  std::filesystem::path ThemeLocalization() const {
    return content / "i18n" / "theme_localization.json";
  }
};

// The file as JSON, or a FileError naming the file and what is wrong with it.
nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& path);
// Writes atomically, or throws a FileError.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace KlondikeCli
