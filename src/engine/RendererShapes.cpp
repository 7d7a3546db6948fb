// The Renderer's meshes, lines and particles (its images and texts are in Renderer.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "LineRenderer.h"
#include "MeshRenderer.h"
#include "ParticleSystem.h"
#include "ParticleSystemRenderer.h"
#include "RectTransform.h"
#include "Renderer.h"
#include "TextureStore.h"

namespace Engine {
namespace {

constexpr int kDotSize = 32;

Color Tinted(Color a, Color b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// Gives the zero vector for lengths up to 1e-6 instead of dividing by almost nothing; DrawLine
// tests for that zero.
Vector2 Normalized(Vector2 v) {
  const float length = v.Length();
  return length > 1e-6f ? v / length : Vector2{};
}

}  // namespace

void Renderer::DrawMesh(const MeshRenderer& renderer, const DrawState& state) {
  const Mesh* mesh = renderer.mesh.get();
  if (mesh == nullptr || mesh->triangles.empty() || !mesh->IsValid()) return;
  const Sprite* sprite = renderer.sprite.get();
  SDL_Texture* texture = sprite != nullptr ? textures_.Get(sprite->textureId) : nullptr;
  // Without a sprite, the 1 by 1 size and unit region keep the divisions below valid and leave u
  // unchanged.
  const Vector2 texSize =
      sprite != nullptr ? textures_.Size(sprite->textureId) : Vector2{1.0f, 1.0f};
  const Rect region = sprite != nullptr ? sprite->textureRect : Rect(0, 0, 1, 1);
  const Affine2D& m = renderer.rectTransform().localToWorld();
  // DrawMesh, DrawLine and DrawParticles share these buffers, so each clears them first; leftover
  // vertices would shift what the indices point at.
  xy_.clear(), uv_.clear(), colors_.clear(), indices_.clear();
  for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
    const Vector2 p = ToPixels(m.Apply(mesh->vertices[i]));
    xy_.insert(xy_.end(), {p.x, p.y});
    // Mesh coordinates run 0..1 over the sprite, v up.
    const Vector2 uv = mesh->uvs.empty() ? Vector2{} : mesh->uvs[i];
    // Texture rows run downwards, so v is flipped inside the sprite's region. With y 64 and height
    // 32 in a texture 128 high, v 1 maps to 0.5 and v 0 to 0.75.
    uv_.insert(uv_.end(), {(region.x + uv.x * region.width) / texSize.x,
                           (region.y + (1.0f - uv.y) * region.height) / texSize.y});
    colors_.push_back(Tinted(mesh->colors.empty() ? Color::White() : mesh->colors[i],
                             renderer.color, state.alpha));
  }
  for (std::uint32_t index : mesh->triangles) indices_.push_back(static_cast<int>(index));
  DrawTriangles(texture, xy_, uv_, colors_, indices_);
}

void Renderer::DrawLine(const LineRenderer& line, const DrawState& state) {
  const std::size_t n = line.points.size();
  if (n < 2 || line.width <= 0.0f) return;
  const Color color = Tinted(Color::White(), line.color, state.alpha);
  if (color.a <= 0.0f) return;
  const Affine2D& m = line.rectTransform().localToWorld();
  const float half = line.width * 0.5f;
  xy_.clear(), uv_.clear(), colors_.clear(), indices_.clear();
  // A strip of two vertices per point, mitred at the joints (limited so sharp turns do not spike).
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrev = i > 0 || line.loop;
    const bool hasNext = i + 1 < n || line.loop;
    const Vector2 p = line.points[i];
    // Adding n before the subtraction keeps the unsigned index from wrapping below zero: point 0
    // of 4 gets 3. At the ends of an open line the wrapped neighbour is not used.
    const Vector2 prev = line.points[(i + n - 1) % n];
    const Vector2 next = line.points[(i + 1) % n];
    const Vector2 dIn = hasPrev ? Normalized(p - prev) : Normalized(next - p);
    const Vector2 dOut = hasNext ? Normalized(next - p) : dIn;
    const Vector2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
    Vector2 miter = Normalized(nIn + nOut);
    // When the line doubles back on itself the two normals cancel out, so the outgoing normal
    // stands in and the joint keeps its plain half width.
    if (miter.SqrLength() == 0.0f) miter = nOut;
    // Lengthens the offset so both edges stay parallel to their segments. At a right angle the dot
    // is about 0.707, so a half width of 2 becomes 2.83; the floor of 0.25 caps it at four half
    // widths.
    const float k = half / std::max(Vector2::Dot(miter, nOut), 0.25f);
    for (Vector2 side : {p + miter * k, p - miter * k}) {
      const Vector2 px = ToPixels(m.Apply(side));
      xy_.insert(xy_.end(), {px.x, px.y});
      colors_.push_back(color);
    }
  }
  const std::size_t segments = line.loop ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    // Point s owns vertices 2s and 2s + 1. In a loop of 4 points the last segment joins vertices 6
    // and 7 back to 0 and 1.
    const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
    indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
  }
  DrawTriangles(nullptr, xy_, uv_, colors_, indices_);
}

// Built on first use and kept for later calls. If SDL cannot create the texture the result is
// null, and the next call tries again.
SDL_Texture* Renderer::ParticleDot() {
  if (particleDot_ != nullptr) return particleDot_;
  // A soft round dot: full in the middle, fading to nothing at the rim.
  std::vector<std::uint32_t> pixels(kDotSize * kDotSize);
  const float centre = (kDotSize - 1) * 0.5f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) /
                      (kDotSize * 0.5f);
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // Doubling before the cap keeps the inner half of the radius opaque: distance 0.5 still
      // gives 255, 0.75 gives 128 and the rim 0.
      const auto alpha = static_cast<std::uint32_t>(std::lround(std::min(1.0f, a * 2.0f) * 255.0f));
      // The colour is white even where alpha is 0, so the particle's own colour alone decides the
      // tint.
      pixels[static_cast<std::size_t>(y * kDotSize + x)] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
  particleDot_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   kDotSize, kDotSize);
  if (particleDot_ != nullptr) {
    SDL_UpdateTexture(particleDot_, nullptr, pixels.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(particleDot_, SDL_BLENDMODE_BLEND);
  }
  return particleDot_;
}

void Renderer::DrawParticles(const ParticleSystem& system, const DrawState& state) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const auto* look = system.gameObject()->GetComponent<ParticleSystemRenderer>();
  // A missing or disabled renderer component, or one without a sprite, falls back to the round
  // dot.
  const Sprite* sprite = look != nullptr && look->enabled() ? look->sprite.get() : nullptr;
  SDL_Texture* texture = sprite != nullptr ? textures_.Get(sprite->textureId) : ParticleDot();
  const Vector2 texSize =
      sprite != nullptr ? textures_.Size(sprite->textureId) : Vector2{kDotSize, kDotSize};
  const Rect region = sprite != nullptr ? sprite->textureRect : Rect(0, 0, kDotSize, kDotSize);
  const float u0 = region.x / texSize.x, u1 = (region.x + region.width) / texSize.x;
  const float v0 = region.y / texSize.y, v1 = (region.y + region.height) / texSize.y;
  const Affine2D& m = system.rectTransform().localToWorld();
  xy_.clear(), uv_.clear(), colors_.clear(), indices_.clear();
  for (const Particle& p : particles) {
    const Color color = Tinted(Color::White(), p.color, state.alpha);
    // Skipped particles add neither vertices nor indices, which keeps the arrays in step.
    if (color.a <= 0.0f || p.size <= 0.0f) continue;
    // Particle positions are local to the system: the unit square is sized, turned and moved, then
    // carried through the system's transform.
    const Affine2D local = m * Affine2D::TRS(p.position, p.rotation, {p.size, p.size});
    // Two floats per vertex: after two drawn particles xy_ holds 16 floats, so the next starts at
    // vertex 8.
    const int base = static_cast<int>(xy_.size() / 2);
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (Vector2 corner : corners) {
      const Vector2 px = ToPixels(local.Apply(corner));
      xy_.insert(xy_.end(), {px.x, px.y});
      colors_.push_back(color);
    }
    // Must follow the order of corners: bottom left, top left, top right, bottom right, with v1 at
    // the bottom.
    uv_.insert(uv_.end(), {u0, v1, u0, v0, u1, v0, u1, v1});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // One call covers the whole system, since its particles share one texture.
  DrawTriangles(texture, xy_, uv_, colors_, indices_);
}

}  // namespace Engine
