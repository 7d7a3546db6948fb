// A picture in memory: width, height and tightly packed 8-bit RGBA pixels, top row first
// (as image files store them). What decoders give, encoders take and read-backs return.
// Plain value type; safe on any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width * height, row by row from the top

  PixelImage() = default;
  PixelImage(int w, int h, Rgba8 fill = {})
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  // (0, 0) is the top-left pixel; out-of-range reads give transparent black.
  Rgba8 At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
  void Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = c;
  }
};

}  // namespace Engine
