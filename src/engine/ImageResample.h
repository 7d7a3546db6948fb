// Shrinking pictures for pictures shown smaller than they are stored: an area filter (each
// pixel the coverage-weighted mean of the source pixels under it, weighted by alpha so that
// transparent edges do not darken), and the regions of a sheet shrunk and packed again at
// whole pixels. Plain functions on PixelImage; any thread.
#pragma once

#include <vector>

#include "PixelImage.h"
#include "Rect.h"

namespace Engine::ImageResample {

// The region (whole pixels, top-left origin, inside the source) at width x height. Sizes
// larger than the region give a blocky enlargement; the filter is meant for shrinking.
PixelImage Shrink(const PixelImage& source, const Rect& region, int width, int height);

// The size of a region shrunk by scale: rounded, at least one pixel.
int ScaledExtent(float extent, float scale);

struct PackedSheet {
  PixelImage image;
  std::vector<Rect> rects;  // per region, in the packed image, same order
};

// Every region shrunk by scale and laid out in rows, with a clear gap around each so that
// filtering when drawing never takes a neighbour's pixels.
PackedSheet ShrinkSheet(const PixelImage& source, const std::vector<Rect>& regions, float scale);

}  // namespace Engine::ImageResample
