// The pieces an Image is drawn from, in its local space: textured rectangles for simple,
// nine-sliced and linear-filled images, or a fan of points for radial fills. Texture
// coordinates are pixels of the sprite's texture from its top-left corner. Pure functions,
// no drawing; safe on any thread.
#pragma once

#include <vector>

#include "Image.h"
#include "Rect.h"
#include "Sprite.h"

namespace Engine {

struct ImageQuad {
  Rect local;   // y up
  Rect source;  // texture pixels, y down (source.y is the top edge)
  // A sliced image's cell: indices of its left and bottom edges in ImageShape's edges.
  int column = -1;
  int row = -1;
};

struct FanPoint {
  Vector2 local;
  Vector2 source;
};

struct ImageShape {
  std::vector<ImageQuad> quads;
  std::vector<FanPoint> fan;  // fan[0] is the centre; triangles (0, i, i + 1)
  // A sliced image's cell edges, local, left to right and bottom to top. Both cells of a
  // seam share one value, so that a drawing can snap it to a pixel once for both.
  std::vector<float> edgesX, edgesY;
};

struct ImageParams {
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
};

// A null sprite stands for a plain rectangle: source coordinates then span 0..1.
ImageShape BuildImageShape(const Rect& rect, const Sprite* sprite, const ImageParams& params);

}  // namespace Engine
