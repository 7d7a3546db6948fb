// Contact sheets: many pictures (or the sprites a picture's description cuts it into)
// laid out in a labelled grid on one SVG page, for reviewing the whole look at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Art {

// Pictures are referred to relative to the sheet's folder, which must hold them all
// (the rasterizer reads no file outside it).
void WriteSheet(const std::filesystem::path& sheet, const std::string& title, int columns, int cell,
                const std::string& background, const std::vector<std::filesystem::path>& pictures);

}  // namespace Art
