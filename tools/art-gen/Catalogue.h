// The sights of one theme, read from the shipped sight file of the theme when it exists,
// else from the tour description the catalogue is generated from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Art {

std::vector<std::string> SightImageNames(const std::filesystem::path& contentDir, int theme);

}  // namespace Art
