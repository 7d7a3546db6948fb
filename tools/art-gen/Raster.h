// Rasterizing many SVG files at once with rsvg-convert, in parallel, skipping pictures
// whose SVG has not changed since their PNG was made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Art {

struct RasterJob {
  std::filesystem::path svg;
  std::filesystem::path png;
  int width = 0;  // 0: the SVG's own size
  int height = 0;
};

// Throws when a picture cannot be made, naming it.
void Rasterize(const std::string& rsvgConvert, const std::vector<RasterJob>& jobs);

}  // namespace Art
