/*
 * Collects the image names of one theme's sights, in the order the JSON lists them. The theme's
 * own file wins; the tour description is opened only when that file cannot be.
 */
#include "Catalogue.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Art {

std::vector<std::string> SightImageNames(const std::filesystem::path& contentDir, int theme) {
  std::vector<std::string> names;
  const auto sightFile =
      contentDir / "theme_config" / "theme" / ("theme_" + std::to_string(theme) + ".json");
  if (std::ifstream in(sightFile); in) {
    // A file that opens but is malformed, or lacks a key, throws from here on; it does not fall
    // back to the tour.
    const auto j = nlohmann::json::parse(in);
    for (const auto& s : j.at("sight")) names.push_back(s.at("image_name").get<std::string>());
    return names;
  }
  const auto tourFile = contentDir / "levels" / "tour.json";
  std::ifstream in(tourFile);
  if (!in)
    throw std::runtime_error("no sight list: neither " + sightFile.string() + " nor " +
                             tourFile.string());
  const auto j = nlohmann::json::parse(in);
  const auto& themes = j.at("themes");
  if (theme < 0 || static_cast<std::size_t>(theme) >= themes.size())
    throw std::runtime_error("no theme " + std::to_string(theme));
  for (const auto& s : themes[static_cast<std::size_t>(theme)].at("sights"))
    names.push_back(s.at("image_name").get<std::string>());
  return names;
}

}  // namespace Art
