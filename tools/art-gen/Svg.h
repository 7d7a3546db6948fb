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
    std::string texture;  // asset path of the picture, within the same bundle
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin at the picture's top-left
    int border[4] = {0, 0, 0, 0};    // nine-slice insets left, bottom, right, top
};

// The sprite list asset: {"format":1,"name":...,"sprites":[...]} in key order.
std::string SpriteListJson(const std::string& name, const std::vector<SpriteRect>& sprites);

// Colour helpers used across the kit.
std::string Mix(const std::string& a, const std::string& b, double t);

}  // namespace Art
