// The interface kit: buttons, icons, badges, table frames and glows, dialog pieces, map
// pieces, the plane, particles and language emblems. One SVG per sprite, written into
// the output folder as <name>.svg, with <name>.png.json beside those that stretch
// (nine-slice). Returns the rasterizing jobs for the folder.
#pragma once

#include <filesystem>
#include <vector>

#include "Raster.h"

namespace Art {

std::vector<RasterJob> WriteUiKit(const std::filesystem::path& svgDir,
                                  const std::filesystem::path& pngDir);

}  // namespace Art
