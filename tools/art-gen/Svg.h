// Small helpers for writing SVG text and the sprite lists that go with rasterized sheets.
// Plain strings and values; the art generator's commands build on them. No state beyond
// the document being written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace Art {

// A whole SVG document: defs and body are appended to, then written once.
struct SvgDoc {
  double width = 0;
  double height = 0;
  std::string defs;
  std::string body;
  std::string Text() const;
};

// Writes the file only when its bytes change, so that the rasterizing step downstream
// is not re-run for a generator change that leaves this picture as it was.
void WriteIfChanged(const std::filesystem::path& file, const std::string& text);

struct SpriteRect {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  // pixels, origin at the picture's top-left
  int border[4] = {0, 0, 0, 0};    // nine-slice insets left, bottom, right, top
};

// The description asset that goes beside a picture ("<picture>.json"): its regions, in
// order, are the picture's sprite list: {"sprites":[{"name","rect","border"}...]}.
std::string SpriteListJson(const std::vector<SpriteRect>& sprites);
// The description of a whole picture used as one nine-slice sprite: {"border":[...]}.
std::string BorderJson(int left, int bottom, int right, int top);

// Colour helpers used across the kit.
std::string Mix(const std::string& a, const std::string& b, double t);

}  // namespace Art
