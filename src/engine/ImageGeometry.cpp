/*
 * Works out which pieces of a texture go where when an image is drawn into a rectangle.
 * BuildImageShape picks a path by image type: one quad for a plain image, up to nine for a sliced
 * one, a grid for a tiled one, one cropped quad for a linear fill and a fan of points for a radial
 * fill. Local space has y up and texture space y down, so each path flips the vertical axis when
 * it pairs the two. A rectangle without area gives an empty shape.
 */
#include "ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kUnitsPerSpritePixel100 =
    100.0f;  // canvas units per sprite pixel at 100 pixels per unit
// Upper bound on tiles along an axis; Tiled enlarges the tile where a small sprite would need
// more.
constexpr int kMaxTiles = 64;

Rect SourceOf(const Sprite* sprite) {
  return sprite != nullptr ? sprite->textureRect : Rect(0, 0, 1, 1);
}

// Texture pixel for a local point, mapping the rectangle onto the source linearly.
Vector2 SourcePoint(const Rect& local, const Rect& source, Vector2 p) {
  // An axis of zero length maps to fraction 0, which avoids the division. The 1 - v below flips
  // the axis: the local bottom edge lands on the source's last row.
  const float u = local.width != 0.0f ? (p.x - local.x) / local.width : 0.0f;
  const float v = local.height != 0.0f ? (p.y - local.y) / local.height : 0.0f;
  return {source.x + u * source.width, source.y + (1.0f - v) * source.height};
}

// The largest rectangle with the sprite's proportions that fits inside rect, centred. A 200 x 100
// sprite in a 100 x 100 rectangle becomes 100 x 50, moved up by 25. Without usable sizes rect
// comes back unchanged.
Rect FitAspect(const Rect& rect, Vector2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
    return rect;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  const float rectAspect = rect.width / rect.height;
  if (spriteAspect > rectAspect) {
    const float h = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
  }
  const float w = rect.height * spriteAspect;
  return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

void Sliced(const Rect& r, const Sprite& sprite, ImageShape& out) {
  // Border widths are in sprite pixels and are converted to canvas units here. The floor of 0.01
  // keeps a zero or negative pixelsPerUnit from dividing by zero or turning the sizes negative.
  const float toUnits = kUnitsPerSpritePixel100 / std::max(sprite.pixelsPerUnit, 0.01f);
  float l = sprite.border.left * toUnits, rgt = sprite.border.right * toUnits;
  float b = sprite.border.bottom * toUnits, t = sprite.border.top * toUnits;
  // Borders wider than the rectangle shrink together, as a small button still looks round.
  if (l + rgt > r.width && l + rgt > 0.0f) {
    // Both sides keep their ratio: borders of 20 and 20 in a width of 30 give k = 0.75 and 15
    // each, leaving no middle column. Only the local sizes shrink; the source cells below still
    // use the full border.
    const float k = r.width / (l + rgt);
    l *= k;
    rgt *= k;
  }
  if (b + t > r.height && b + t > 0.0f) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const Rect s = sprite.textureRect;
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rgt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  const float sx[4] = {s.x, s.x + sprite.border.left, s.x + s.width - sprite.border.right,
                       s.x + s.width};
  // Runs from the source's bottom edge upwards so that index j means the same row in ys and sy.
  // That is why a cell's source top is sy[j + 1] and its height sy[j] - sy[j + 1].
  const float sy[4] = {s.y + s.height, s.y + s.height - sprite.border.bottom,
                       s.y + sprite.border.top, s.y};  // by local y
  out.edgesX.assign(xs, xs + 4);
  out.edgesY.assign(ys, ys + 4);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect local(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      const Rect source(sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]);
      // Cells without area are left out, so there may be fewer than nine quads; those that remain
      // keep their column and row for looking up the shared edges.
      if (local.width > 0.0f && local.height > 0.0f && source.width > 0.0f && source.height > 0.0f)
        out.quads.push_back({local, source, i, j});
    }
  }
}

void Tiled(const Rect& r, const Sprite& sprite, ImageShape& out) {
  const float toUnits = kUnitsPerSpritePixel100 / std::max(sprite.pixelsPerUnit, 0.01f);
  const Rect s = sprite.textureRect;
  // With 100 pixels per unit a 100-pixel sprite gives tiles 100 wide, and a rectangle of 250 gets
  // three, the last cut to 50. The second operand limits the number of tiles by stretching them.
  const float tw = std::max(s.width * toUnits, r.width / kMaxTiles);
  const float th = std::max(s.height * toUnits, r.height / kMaxTiles);
  if (tw <= 0.0f || th <= 0.0f) return;
  // The small tolerance stops rounding in the repeated addition from producing a sliver of a tile
  // at the far edge.
  for (float y = r.y; y < r.y + r.height - 1e-3f; y += th) {
    for (float x = r.x; x < r.x + r.width - 1e-3f; x += tw) {
      const float w = std::min(tw, r.x + r.width - x);
      const float h = std::min(th, r.y + r.height - y);
      // A cut tile shows the tile's lower-left part.
      out.quads.push_back({Rect(x, y, w, h), Rect(s.x, s.y + s.height * (1.0f - h / th),
                                                  s.width * w / tw, s.height * h / th)});
    }
  }
}

// Crops the picture instead of squeezing it: local and source shrink by the same fraction, at the
// same end. Any origin other than 1 counts as left or bottom.
void LinearFill(const Rect& r, const Rect& s, const ImageParams& p, ImageShape& out) {
  const float a = std::clamp(p.fillAmount, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  Rect local = r;
  Rect source = s;
  if (p.fillMethod == FillMethod::Horizontal) {
    local.width = r.width * a;
    source.width = s.width * a;
    if (p.fillOrigin == 1) {  // from the right
      local.x = r.x + r.width - local.width;
      source.x = s.x + s.width - source.width;
    }
  } else {
    local.height = r.height * a;
    source.height = s.height * a;
    if (p.fillOrigin == 1) {
      local.y = r.y + r.height - local.height;  // from the top
    } else {
      // Source y points down, so the lower part needs an offset. At a fill of 0.25 a source 80
      // high shows its last 20 rows, starting at s.y + 60.
      source.y = s.y + s.height - source.height;  // from the bottom: the picture's lower part
    }
  }
  out.quads.push_back({local, source});
}

// Where a ray from c at angle a leaves the rectangle (c lies inside or on its edge).
Vector2 RayExit(const Rect& r, Vector2 c, float a) {
  const float dx = std::cos(a), dy = std::sin(a);
  // Takes the nearest edge the ray is heading for. Directions within 1e-6 of zero are ignored: the
  // float cosine of a right angle is not exactly zero, and for a centre lying on an edge such a
  // leftover would give t = 0 and collapse the point onto the centre.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  return {c.x + dx * t, c.y + dy * t};
}

// Picks a pivot, a start angle and a full sweep from the method and origin, then builds a fan from
// the pivot to the rectangle's outline. Angles are in radians, counter-clockwise from the right,
// with y up.
void RadialFill(const Rect& r, const Rect& s, const ImageParams& p, ImageShape& out) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float a = std::clamp(p.fillAmount, 0.0f, 1.0f);
  if (a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const int o = std::clamp(p.fillOrigin, 0, 3);
  Vector2 c = r.Center();
  float start = 0.0f, sweep = 2.0f * pi;  // start angle of a clockwise fill
  if (p.fillMethod == FillMethod::Radial360) {
    static constexpr float starts[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left
    start = starts[o] * pi;
  } else if (p.fillMethod == FillMethod::Radial180) {
    static constexpr float starts[4] = {1.0f, 0.5f, 0.0f,
                                        -0.5f};  // bottom, left, top, right edge centres
    const Vector2 centres[4] = {
        {c.x, r.y}, {r.x, c.y}, {c.x, r.y + r.height}, {r.x + r.width, c.y}};
    c = centres[o];
    start = starts[o] * pi;
    sweep = pi;
  } else {
    static constexpr float starts[4] = {0.5f, 0.0f, -0.5f, 1.0f};  // from the corners
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    c = corners[o];
    start = starts[o] * pi;
    sweep = 0.5f * pi;
  }
  const bool wholeTurn = p.fillMethod == FillMethod::Radial360;
  float from = start, direction = -1.0f;  // clockwise: angles fall
  if (!p.fillClockwise) {
    direction = 1.0f;
    // Half and quarter fills cover the same region in either direction, so a counter-clockwise one
    // begins at the opposite end. For the lower-left corner, clockwise runs from 90 degrees to 0
    // and counter-clockwise from 0 to 90.
    if (!wholeTurn) from = start - sweep;
  }
  const float span = sweep * a;
  // Angular distances travelled from the start, not absolute angles. Corners inside the span are
  // added because a triangle between two points on different edges would otherwise cut the corner
  // off.
  std::vector<float> steps{0.0f, span};
  const Vector2 rectCorners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (Vector2 corner : rectCorners) {
    const Vector2 d = corner - c;
    // For quarter fills the pivot is itself a corner and has no direction from itself.
    if (d.SqrLength() < 1e-8f) continue;
    float offset = (std::atan2(d.y, d.x) - from) * direction;
    // fmod keeps the sign, so a turn is added and the remainder taken again to land in 0 to 2 pi:
    // minus a quarter turn becomes three quarters.
    offset = std::fmod(std::fmod(offset, 2.0f * pi) + 2.0f * pi, 2.0f * pi);
    if (offset > 0.0f && offset < span) steps.push_back(offset);
  }
  // The fan's triangles join neighbouring points, so these must follow the sweep. A full 360 fill
  // of a square has steps at 0, the four corners and 2 pi: six outline points, five triangles.
  std::sort(steps.begin(), steps.end());
  out.fan.push_back({c, SourcePoint(r, s, c)});
  for (float step : steps) {
    const Vector2 point = RayExit(r, c, from + direction * step);
    out.fan.push_back({point, SourcePoint(r, s, point)});
  }
}

}  // namespace

ImageShape BuildImageShape(const Rect& rect, const Sprite* sprite, const ImageParams& params) {
  ImageShape out;
  if (rect.width <= 0.0f || rect.height <= 0.0f) return out;
  const Rect source = SourceOf(sprite);
  const bool hasBorder = sprite != nullptr && !sprite->border.IsZero();
  switch (params.type) {
    case ImageType::Sliced:
      if (hasBorder) {
        Sliced(rect, *sprite, out);
        return out;
      }
      // A sliced image without a border, or without a sprite, is drawn as a simple one.
      break;
    case ImageType::Tiled:
      if (sprite != nullptr) {
        Tiled(rect, *sprite, out);
        return out;
      }
      break;
    case ImageType::Filled:
      if (params.fillMethod == FillMethod::Horizontal ||
          params.fillMethod == FillMethod::Vertical) {
        LinearFill(params.preserveAspect && sprite ? FitAspect(rect, sprite->size()) : rect, source,
                   params, out);
      } else {
        RadialFill(params.preserveAspect && sprite ? FitAspect(rect, sprite->size()) : rect, source,
                   params, out);
      }
      return out;
    case ImageType::Simple:
      break;
  }
  const Rect local =
      params.preserveAspect && sprite != nullptr ? FitAspect(rect, sprite->size()) : rect;
  out.quads.push_back({local, source});
  return out;
}

}  // namespace Engine
