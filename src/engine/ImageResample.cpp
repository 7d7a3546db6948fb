/*
 * Shrinks pictures with an area filter and repacks the shrunk regions of a sheet. Shrink computes
 * the weights for each axis once with MakeTaps, narrows the rows, then combines the narrowed rows
 * into output rows, working in alpha-multiplied floats until the last step. ShrinkSheet first
 * places all regions, which fixes the sheet's size, and then shrinks and copies each into its
 * place.
 */
#include "ImageResample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::ImageResample {
namespace {

// Transparent pixels between packed regions: linear filtering reads one pixel beyond an
// edge, and a second keeps rounding of the source rectangle from reaching a neighbour.
constexpr int kGap = 2;

// Which source pixels make one output pixel along an axis, and how much each counts.
struct Taps {
  std::vector<int> first;      // per output pixel
  std::vector<int> count;      // per output pixel
  std::vector<float> weights;  // all output pixels' weights, in order
};

// Output pixel j covers the source span from j * step to (j + 1) * step. From 5 pixels to 2 the
// step is 2.5: the first output takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, the second takes
// 2, 3, 4 with 0.2, 0.4, 0.4. Both lengths must be positive.
Taps MakeTaps(int sourceLength, int outLength) {
  Taps taps;
  const double step = static_cast<double>(sourceLength) / outLength;
  for (int j = 0; j < outLength; ++j) {
    const double a = j * step;
    const double b = std::min<double>(sourceLength, (j + 1) * step);
    const int i0 = std::min(sourceLength - 1, static_cast<int>(std::floor(a)));
    // At least one source pixel per output, also when enlarging, where a span can be narrower than
    // a pixel.
    const int i1 = std::max(i0 + 1, static_cast<int>(std::ceil(b)));
    taps.first.push_back(i0);
    taps.count.push_back(i1 - i0);
    for (int i = i0; i < i1; ++i) {
      const double covered = std::min<double>(b, i + 1) - std::max<double>(a, i);
      taps.weights.push_back(static_cast<float>(std::max(covered, 0.0) / std::max(b - a, 1e-9)));
    }
  }
  return taps;
}

using Premultiplied = std::array<float, 4>;

// Colour is scaled by alpha in 0..255, so products reach 65025; Unpremultiply divides by the
// summed alpha to get back to 0..255. Averaging opaque red with a clear pixel gives full red at
// alpha 128, not dark red.
Premultiplied Premultiply(Rgba8 c) {
  const float a = c.a;
  return {c.r * a, c.g * a, c.b * a, a};
}

// Rounds before the clamp, which catches sums that float error has pushed past the ends.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Rgba8 Unpremultiply(const Premultiplied& p) {
  // A fully transparent sum has no colour to recover, and dividing by its alpha would be a
  // division by zero.
  if (p[3] <= 0.0f) return {};
  return {Channel(p[0] / p[3]), Channel(p[1] / p[3]), Channel(p[2] / p[3]), Channel(p[3])};
}

}  // namespace

int ScaledExtent(float extent, float scale) {
  return std::max(1, static_cast<int>(std::lround(extent * scale)));
}

PixelImage Shrink(const PixelImage& source, const Rect& region, int width, int height) {
  // Cuts the region to the source so that the row pointers below stay inside the pixels; if
  // nothing is left, the result is an empty picture.
  const int x0 = std::clamp(static_cast<int>(region.x), 0, source.width);
  const int y0 = std::clamp(static_cast<int>(region.y), 0, source.height);
  const int w = std::min(static_cast<int>(region.width), source.width - x0);
  const int h = std::min(static_cast<int>(region.height), source.height - y0);
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return {};
  const Taps across = MakeTaps(w, width);
  const Taps down = MakeTaps(h, height);
  // Rows first: each source row of the region narrowed to the output's width.
  std::vector<Premultiplied> narrowed(static_cast<std::size_t>(h) * width);
  std::vector<Premultiplied> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    const Rgba8* from = &source.pixels[static_cast<std::size_t>(y0 + y) * source.width + x0];
    std::transform(from, from + w, row.begin(), Premultiply);
    // Weights lie in one flat list, so k runs on through all output pixels and starts again for
    // each source row.
    std::size_t k = 0;
    for (int j = 0; j < width; ++j) {
      Premultiplied sum{};
      for (int t = 0; t < across.count[j]; ++t, ++k) {
        const Premultiplied& p = row[static_cast<std::size_t>(across.first[j] + t)];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * across.weights[k];
      }
      narrowed[static_cast<std::size_t>(y) * width + j] = sum;
    }
  }
  PixelImage out(width, height);
  std::size_t k = 0;
  for (int i = 0; i < height; ++i) {
    const std::size_t tapsAt = k;
    for (int j = 0; j < width; ++j) {
      Premultiplied sum{};
      // Each column of an output row uses the same weights, so k returns to the row's first one.
      // After the last column it stands at the first weight of the next row.
      k = tapsAt;
      for (int t = 0; t < down.count[i]; ++t, ++k) {
        const Premultiplied& p = narrowed[static_cast<std::size_t>(down.first[i] + t) * width + j];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * down.weights[k];
      }
      out.pixels[static_cast<std::size_t>(i) * width + j] = Unpremultiply(sum);
    }
  }
  return out;
}

PackedSheet ShrinkSheet(const PixelImage& source, const std::vector<Rect>& regions, float scale) {
  PackedSheet sheet;
  int rowLimit = ScaledExtent(static_cast<float>(source.width), scale);
  // The widest shrunk region must fit in a row of its own, even if it is wider than the shrunk
  // source.
  for (const Rect& r : regions) rowLimit = std::max(rowLimit, ScaledExtent(r.width, scale));
  // Rows from the top, left to right, in the regions' order.
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const Rect& r : regions) {
    const int w = ScaledExtent(r.width, scale);
    const int h = ScaledExtent(r.height, scale);
    // x already includes the gap. With a limit of 100, widths 60 and 30 go at 0 and 62; a width of
    // 20 would start at 94, so it opens a new row.
    if (x > 0 && x + w > rowLimit) {
      x = 0;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    sheet.rects.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
    width = std::max(width, x + w);
    rowHeight = std::max(rowHeight, h);
    x += w + kGap;
  }
  if (regions.empty()) return sheet;
  // Possible only now that every region has its place; neither dimension includes a trailing gap.
  sheet.image = PixelImage(width, y + rowHeight);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Rect& at = sheet.rects[i];
    const PixelImage shrunk =
        Shrink(source, regions[i], static_cast<int>(at.width), static_cast<int>(at.height));
    for (int row = 0; row < shrunk.height; ++row)
      std::copy_n(&shrunk.pixels[static_cast<std::size_t>(row) * shrunk.width], shrunk.width,
                  &sheet.image.pixels[(static_cast<std::size_t>(at.y) + row) * sheet.image.width +
                                      static_cast<std::size_t>(at.x)]);
  }
  return sheet;
}

}  // namespace Engine::ImageResample
