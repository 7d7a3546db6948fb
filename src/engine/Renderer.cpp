/*
 * Draws a world's canvases through SDL, walking each object tree depth first so that children and
 * later siblings land on top. Draw resets the per-frame state and clears the target; DrawObject
 * then carries alpha, clip and canvas scale down by value and hands enabled components to the
 * method for their type. Images and text are laid out in local units, mapped by localToWorld to
 * screen points and by ToPixels to output pixels, and end in a copy, a fill or triangles. Without
 * an SDL renderer nothing is drawn.
 */
#include "Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "CanvasGroup.h"
#include "GameObject.h"
#include "Image.h"
#include "ImageGeometry.h"
#include "LineRenderer.h"
#include "MeshRenderer.h"
#include "ParticleSystem.h"
#include "ParticleSystemRenderer.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "RenderBackend.h"
#include "Text.h"
#include "TextureStore.h"
#include "World.h"

namespace Engine {
namespace {

constexpr float kAxisEpsilon = 1e-5f;

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// No clip yet means the whole output, so b is taken as it is. Spans 0 to 100 and 60 to 160 give 60
// to 100; disjoint ones give size zero, never a negative one.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->width, b.x + b.width),
              y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

HorizontalAlign HorizontalOf(TextAnchor a) {
  return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}

// A sliced image's cell in output pixels; x1 < x0 or y1 > y0 when it is mirrored.
struct SliceCell {
  int x0, y0, x1, y1;  // y0 is the cell's bottom
};

// SDL's software renderer stretches within the source rectangle alone.
void CopyCell(SDL_Renderer* sdl, SDL_Texture* texture, const Rect& s, const SliceCell& cell) {
  const SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                     std::max(1, static_cast<int>(std::lround(s.width))),
                     std::max(1, static_cast<int>(std::lround(s.height)))};
  // SDL wants a positive size, so a mirrored cell is put in order here and the mirroring moves to
  // the flip flags.
  const SDL_Rect dst{std::min(cell.x0, cell.x1), std::min(cell.y0, cell.y1),
                     std::abs(cell.x1 - cell.x0), std::abs(cell.y1 - cell.y0)};
  const int flip =
      (cell.x1 < cell.x0 ? SDL_FLIP_HORIZONTAL : 0) | (cell.y1 > cell.y0 ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyEx(sdl, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// A filtering GPU reads half a texel around each sample: keep inside the cell's texels.
void DrawCellInset(SDL_Renderer* sdl, SDL_Texture* texture, const Rect& s, const SliceCell& cell,
                   SDL_Color c) {
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The inset never passes the middle: a cell 12 texels wide at 0 is sampled from 0.5 to 11.5, one
  // a single texel wide at its centre on both sides.
  const float inX = std::min(0.5f, s.width * 0.5f), inY = std::min(0.5f, s.height * 0.5f);
  const float u0 = (s.x + inX) / static_cast<float>(tw),
              u1 = (s.x + s.width - inX) / static_cast<float>(tw);
  const float v0 = (s.y + inY) / static_cast<float>(th),
              v1 = (s.y + s.height - inY) / static_cast<float>(th);
  const auto x0 = static_cast<float>(cell.x0), x1 = static_cast<float>(cell.x1);
  const auto y0 = static_cast<float>(cell.y0), y1 = static_cast<float>(cell.y1);
  // The bottom corners take v1, as texture rows count downwards. A mirrored cell needs no flag
  // here because its corners have already changed places.
  const SDL_Vertex vertices[4] = {{{x0, y0}, c, {u0, v1}},
                                  {{x0, y1}, c, {u0, v0}},
                                  {{x1, y1}, c, {u1, v0}},
                                  {{x1, y0}, c, {u1, v1}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl, texture, vertices, 4, kIndices, 6);
}

}  // namespace

Renderer::Renderer(RenderBackend& backend, TextureStore& textures, FontLibrary& fonts)
    : backend_(backend),
      textures_(textures),
      texts_(backend.renderer(), fonts),
      sdl_(backend.renderer()) {
  SDL_RendererInfo info{};
  if (sdl_ != nullptr && SDL_GetRendererInfo(sdl_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  if (particleDot_ != nullptr) SDL_DestroyTexture(particleDot_);
}

void Renderer::Render(const World& world) {
  if (sdl_ == nullptr) return;
  SDL_SetRenderTarget(sdl_, nullptr);
  const Vector2 size = backend_.pixelSize();
  Draw(world, static_cast<int>(size.x), static_cast<int>(size.y));
}

// Draws into a texture and then puts the earlier target back. False, with nothing drawn, when
// there is no renderer, the id yields no texture, or SDL will not take it as a target.
bool Renderer::RenderInto(const World& world, std::uint32_t targetTextureId) {
  SDL_Texture* target = textures_.Get(targetTextureId);
  if (sdl_ == nullptr || target == nullptr) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
  if (SDL_SetRenderTarget(sdl_, target) != 0) return false;
  const Vector2 size = textures_.Size(targetTextureId);
  Draw(world, static_cast<int>(size.x), static_cast<int>(size.y));
  SDL_SetRenderTarget(sdl_, previous);
  return true;
}

void Renderer::Draw(const World& world, int outputWidth, int outputHeight) {
  stats_ = {};
  outputHeight_ = static_cast<float>(outputHeight);
  const Vector2 screen = world.screenSize();
  // Output pixels per screen point: a world 1080 wide on a target 540 wide gives 0.5. An empty
  // screen falls back to 1 to avoid dividing by zero.
  scaleX_ = screen.x > 0.0f ? static_cast<float>(outputWidth) / screen.x : 1.0f;
  scaleY_ = screen.y > 0.0f ? static_cast<float>(outputHeight) / screen.y : 1.0f;
  // The remembered clip and SDL's own are reset together; a stale value would make ApplyClip skip
  // a call that this target needs.
  appliedClip_.reset();
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                         ToByte(clearColor.a));
  SDL_RenderClear(sdl_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  for (const Canvas* canvas : world.rootCanvases()) {
    DrawState state;
    state.canvasScale = canvas->scaleFactor() * scaleY_;
    DrawObject(*canvas->gameObject(), state);
  }
  ApplyClip(std::nullopt);
  texts_.EndFrame();
}

// Draws one object, then its children. The state is a copy, so what this object changes reaches
// its own subtree and not its siblings. The first pass settles alpha before anything is drawn, so
// a CanvasGroup counts even when it comes after the graphic in the component list.
void Renderer::DrawObject(const GameObject& object, DrawState state) {
  if (!object.activeInHierarchy()) return;
  ++stats_.objects;
  bool masks = false;
  for (const auto& component : object.components()) {
    if (component->HasTrait(ComponentTrait::CanvasGroup)) {
      const auto* group = static_cast<const CanvasGroup*>(component.get());
      // Alphas multiply: a group of 0.5 under a state of 0.5 gives 0.25, or 0.5 when it ignores
      // its parent groups.
      if (group->enabled())
        state.alpha = (group->ignoreParentGroups ? 1.0f : state.alpha) * group->alpha;
    } else if (component->HasTrait(ComponentTrait::Mask)) {
      masks = masks || static_cast<const Behaviour*>(component.get())->enabled();
    }
  }
  // Still the ancestors' clip: an object's own mask is added after the drawing loop and cuts only
  // its children.
  ApplyClip(state.clip);
  for (const auto& component : object.components()) {
    if (!component->HasTrait(ComponentTrait::Behaviour) || component->IsDestroyRequested())
      continue;
    const auto* behaviour = static_cast<const Behaviour*>(component.get());
    // Alpha zero skips the drawing but not the children, since a group further down may ignore its
    // parents and be visible again.
    if (!behaviour->enabled() || state.alpha <= 0.0f) continue;
    if (component->HasTrait(ComponentTrait::Graphic)) {
      if (const auto* image = dynamic_cast<const Image*>(behaviour)) {
        DrawImage(*image, state);
      } else if (const auto* text = dynamic_cast<const Text*>(behaviour)) {
        DrawText(*text, state);
      }
    } else if (const auto* canvas = dynamic_cast<const Canvas*>(behaviour)) {
      state.canvasScale = canvas->scaleFactor() * scaleY_;
    } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(behaviour)) {
      DrawMesh(*mesh, state);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(behaviour)) {
      DrawLine(*line, state);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(behaviour)) {
      DrawParticles(*particles, state);
    }
  }
  if (masks) {
    const auto corners = object.rectTransform().GetWorldCorners();
    // Inverted start values, so that the first corner replaces all four. SDL clips to upright
    // rectangles, so a rotated mask clips to its bounding box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : corners) {
      const Vector2 p = ToPixels(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
    state.clip = Intersect(state.clip, Rect(x0, y0, x1 - x0, y1 - y0));
    if (state.clip->width < 0.5f || state.clip->height < 0.5f) return;  // nothing inside can show
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i), state);
}

void Renderer::ApplyClip(const std::optional<Rect>& clip) {
  if (clip == appliedClip_) return;
  appliedClip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  // Both edges are rounded, not the width: 10.4 with width 20.2 runs from 10 to 31. A span from
  // 10.6 to 11.1 rounds to nothing and is kept at one pixel.
  const int x0 = static_cast<int>(std::lround(clip->x)),
            y0 = static_cast<int>(std::lround(clip->y));
  const int x1 = static_cast<int>(std::lround(clip->x + clip->width)),
            y1 = static_cast<int>(std::lround(clip->y + clip->height));
  const SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(sdl_, &rect);
}

// Builds the shape in local units, then tries DrawSlices; if that declines, the quads are drawn
// one by one and the fan, if there is one, as triangles. An image without a sprite has a null
// texture and is filled with its colour.
void Renderer::DrawImage(const Image& image, const DrawState& state) {
  const Color color = Faded(image.color(), state.alpha);
  if (color.a <= 0.0f) return;
  const Sprite* sprite = image.sprite().get();
  SDL_Texture* texture = sprite != nullptr ? textures_.Get(sprite->textureId) : nullptr;
  if (sprite != nullptr && texture == nullptr)
    return;  // a released or unloaded picture draws nothing
  const RectTransform& rt = image.rectTransform();
  const ImageParams params{image.type(),       image.fillMethod(),    image.fillAmount(),
                           image.fillOrigin(), image.fillClockwise(), image.preserveAspect()};
  const ImageShape shape = BuildImageShape(rt.rect(), sprite, params);
  const Affine2D& m = rt.localToWorld();
  if (DrawSlices(texture, shape, m, color)) return;
  for (const ImageQuad& quad : shape.quads)
    DrawTexturedRect(texture, quad.source, quad.local, m, color);
  if (shape.fan.size() < 3) return;
  const Vector2 texSize =
      sprite != nullptr ? textures_.Size(sprite->textureId) : Vector2{1.0f, 1.0f};
  xy_.clear(), uv_.clear(), colors_.clear(), indices_.clear();
  for (const FanPoint& point : shape.fan) {
    const Vector2 p = ToPixels(m.Apply(point.local));
    xy_.insert(xy_.end(), {p.x, p.y});
    uv_.insert(uv_.end(), {point.source.x / texSize.x, point.source.y / texSize.y});
    colors_.push_back(color);
  }
  // The triangles all start at point 0: five points give 0 1 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < static_cast<int>(shape.fan.size()); ++i)
    indices_.insert(indices_.end(), {0, i, i + 1});
  DrawTriangles(texture, xy_, uv_, colors_, indices_);
}

// Maps a local rectangle to the output by the simplest method its matrix allows: a straight copy
// or fill, SDL's rotated copy, or two triangles. The source is in texels and has no effect when
// the texture is null.
void Renderer::DrawTexturedRect(SDL_Texture* texture, const Rect& source, const Rect& local,
                                const Affine2D& m, Color color) {
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // A half turn also passes here, as b and c vanish while a and d turn negative, which sets both
  // flips.
  if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
    // Axis-aligned (also a card narrowed to turn): a plain scaled copy, flipped when a
    // scale is negative.
    const Vector2 p0 = ToPixels(m.Apply(local.Min()));
    const Vector2 p1 = ToPixels(m.Apply(local.Max()));
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                        std::fabs(p1.y - p0.y)};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    ++stats_.drawCalls;
    if (texture == nullptr) {
      SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(sdl_, &dst);
      return;
    }
    const int flip = (m.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0.0f ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect src{static_cast<int>(std::lround(source.x)),
                       static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    // Tint and alpha stay on the texture until set again, so each way of drawing sets both first.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(sdl_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  // The dot product of the two mapped axes is zero when they stay at right angles; multiplying the
  // tolerance by their lengths makes the test independent of scale. A null texture goes on to the
  // triangles, since SDL's fill cannot rotate.
  if (texture != nullptr && std::fabs(m.a * m.c + m.b * m.d) <= kAxisEpsilon * sx * sy) {
    // Rotated and scaled along its own axes: SDL's rotated copy (its software triangles
    // mistake a quarter-turned quad for an upright one).
    const Vector2 centre = ToPixels(m.Apply(local.Center()));
    const float w = local.width * sx * scaleX_, h = local.height * sy * scaleY_;
    if (w <= 0.0f || h <= 0.0f) return;
    // SDL turns the copy about the middle of dst, so dst is built unrotated around the mapped
    // centre.
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const SDL_Rect src{static_cast<int>(std::lround(source.x)),
                       static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    // Negated because SDL turns clockwise: a counter-clockwise quarter turn has a = 0 and b = 1
    // and gives -90.
    const double degrees = -std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    // The angle follows the x axis alone, so any mirroring becomes a vertical flip: an image
    // mirrored in x and turned by 30 degrees gets 150 and this flip, which looks the same as -30
    // with a horizontal one.
    const int flip = m.Determinant() < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    ++stats_.drawCalls;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(sdl_, texture, &src, &dst, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Sheared (or a plain rectangle turned): two triangles carry the exact corners.
  int tw = 1, th = 1;
  if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float u0 = source.x / static_cast<float>(tw),
              u1 = (source.x + source.width) / static_cast<float>(tw);
  const float v0 = source.y / static_cast<float>(th),
              v1 = (source.y + source.height) / static_cast<float>(th);
  const Vector2 corners[4] = {local.Min(),
                              {local.x, local.y + local.height},
                              local.Max(),
                              {local.x + local.width, local.y}};
  xy_.clear(), uv_.clear(), colors_.clear(), indices_.clear();
  for (Vector2 corner : corners) {
    const Vector2 p = ToPixels(m.Apply(corner));
    xy_.insert(xy_.end(), {p.x, p.y});
  }
  uv_ = {u0, v1, u0, v0, u1, v0, u1, v1};
  colors_.assign(4, color);
  indices_ = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, xy_, uv_, colors_, indices_);
}

// Draws an upright sliced image on whole pixels. Each edge is mapped and rounded once and shared
// by the cells on both sides, so an edge at 10.4 becomes 10 for both and no gap opens between
// them. False means nothing was drawn and the caller has to draw the quads itself.
bool Renderer::DrawSlices(SDL_Texture* texture, const ImageShape& shape, const Affine2D& m,
                          Color color) {
  if (texture == nullptr || shape.edgesX.size() != 4 || shape.edgesY.size() != 4 ||
      std::fabs(m.b) >= kAxisEpsilon || std::fabs(m.c) >= kAxisEpsilon)
    return false;
  int px[4], py[4];
  for (int k = 0; k < 4; ++k) {
    px[k] = static_cast<int>(std::lround(ToPixels(m.Apply({shape.edgesX[k], 0.0f})).x));
    py[k] = static_cast<int>(std::lround(ToPixels(m.Apply({0.0f, shape.edgesY[k]})).y));
  }
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // Copies take the tint from the texture, triangles from their corners.
  SDL_SetTextureColorMod(texture, software_ ? c.r : 255, software_ ? c.g : 255,
                         software_ ? c.b : 255);
  SDL_SetTextureAlphaMod(texture, software_ ? c.a : 255);
  for (const ImageQuad& quad : shape.quads) {
    const int x0 = px[quad.column], x1 = px[quad.column + 1];
    const int y0 = py[quad.row], y1 = py[quad.row + 1];
    if (x0 == x1 || y0 == y1) continue;  // thinner than a pixel: its neighbours meet
    ++stats_.drawCalls;
    const SliceCell cell{x0, y0, x1, y1};
    if (software_) {
      CopyCell(sdl_, texture, quad.source, cell);
    } else {
      DrawCellInset(sdl_, texture, quad.source, cell, c);
    }
  }
  return true;
}

// Takes x, y pairs, one colour per vertex and three indices per triangle. The colours must cover
// all vertices, while missing uv pairs read as 0, 0.
void Renderer::DrawTriangles(SDL_Texture* texture, const std::vector<float>& xy,
                             const std::vector<float>& uv, const std::vector<Color>& colors,
                             const std::vector<int>& indices) {
  if (indices.empty()) return;
  std::vector<SDL_Vertex> vertices(xy.size() / 2);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Color& c = colors[i];
    vertices[i].position = {xy[2 * i], xy[2 * i + 1]};
    vertices[i].color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    vertices[i].tex_coord =
        uv.size() >= 2 * i + 2 ? SDL_FPoint{uv[2 * i], uv[2 * i + 1]} : SDL_FPoint{0.0f, 0.0f};
  }
  if (texture != nullptr) {
    // The tint is in the vertices; a value left on the texture by an earlier copy would be
    // multiplied in as well.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  ++stats_.drawCalls;
  SDL_RenderGeometry(sdl_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

// Has the text rendered at the size it takes on the output, then places the bitmap in local units
// by dividing by the same scale. With font size 40 and scale 0.5 it is rendered at 20 pixels, and
// a bitmap 100 pixels wide covers 200 local units.
void Renderer::DrawText(const Text& text, const DrawState& state) {
  const Color color = Faded(text.color(), state.alpha);
  if (color.a <= 0.0f || text.text().empty()) return;
  const RectTransform& rt = text.rectTransform();
  const Rect r = rt.rect();
  // The lower bound keeps the divisions below finite when a canvas is scaled to zero.
  const float scale = std::max(state.canvasScale, 0.01f);
  TextStyle style;
  style.family = text.font();
  style.pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scale)));
  style.wrapWidth = text.wrap() ? std::max(1, static_cast<int>(std::floor(r.width * scale))) : 0;
  style.lineSpacing = text.lineSpacing();
  style.align = HorizontalOf(text.alignment());
  if (text.bestFit()) {
    style.fitWidth = std::max(1, static_cast<int>(std::floor(r.width * scale)));
    style.fitHeight = std::max(1, static_cast<int>(std::floor(r.height * scale)));
  }
  const RenderedText* rendered = texts_.Get(text.text(), style);
  if (rendered == nullptr) return;
  const float w = static_cast<float>(rendered->width) / scale;
  const float h = static_cast<float>(rendered->height) / scale;
  const int column = static_cast<int>(rendered->align);    // mirrored for right-to-left
  const int row = static_cast<int>(text.alignment()) / 3;  // 0 upper, 1 middle, 2 lower
  // In a rectangle from -100 to 100, text 50 wide starts at -100, -25 or 50. Wider text than the
  // rectangle spills over to the right, to both sides or to the left.
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
  DrawTexturedRect(
      rendered->texture,
      Rect(0, 0, static_cast<float>(rendered->width), static_cast<float>(rendered->height)),
      Rect(x, y, w, h), rt.localToWorld(), color);
}

}  // namespace Engine
