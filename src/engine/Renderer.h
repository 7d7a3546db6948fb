// Draws a World through a back end's SDL renderer: root canvases by sorting order, each
// tree parent first, later siblings on top. Images (simple, nine-sliced, tiled, filled),
// texts, meshes, lines and particles, tinted by their colour and faded by the CanvasGroups
// above them, clipped by RectMask2D rectangles. Any scale and rotation of the tree is drawn
// exactly (a card narrowing to turn over stays centred on its pivot). Can also draw into a
// texture (render-to-texture). Uses the TextureStore, TextRenderer and FontLibrary given to
// it; owns nothing else but the particle dot texture. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Affine2D.h"
#include "Color.h"
#include "Rect.h"
#include "TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class GameObject;
class Image;
struct ImageShape;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderBackend;
class Text;
class TextureStore;
class World;

struct RenderStats {
  int objects = 0;  // visited
  int drawCalls = 0;
};

class Renderer {
 public:
  Renderer(RenderBackend& backend, TextureStore& textures, FontLibrary& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to clearColor and draws the world into the back end's output. Does nothing for
  // the logic-only back end.
  void Render(const World& world);
  // Draws the world into a texture of the store made with TextureStore::AddTarget (the
  // world keeps its own screen size; the picture is scaled to the texture). False for
  // unknown ids or without a renderer.
  bool RenderInto(const World& world, std::uint32_t targetTextureId);

  Color clearColor = Color::Black();
  const RenderStats& stats() const { return stats_; }
  TextRenderer& texts() { return texts_; }

 private:
  struct DrawState {
    float alpha = 1.0f;
    float canvasScale = 1.0f;
    std::optional<Rect> clip;  // output pixels, y down
  };
  void Draw(const World& world, int outputWidth, int outputHeight);
  void DrawObject(const GameObject& object, DrawState state);
  void DrawImage(const Image& image, const DrawState& state);
  void DrawText(const Text& text, const DrawState& state);
  void DrawMesh(const MeshRenderer& mesh, const DrawState& state);
  void DrawLine(const LineRenderer& line, const DrawState& state);
  void DrawParticles(const ParticleSystem& particles, const DrawState& state);
  void ApplyClip(const std::optional<Rect>& clip);

  // Primitives in output pixels; colour already multiplied by the fade.
  void DrawTexturedRect(SDL_Texture* texture, const Rect& source, const Rect& local,
                        const Affine2D& m, Color color);
  // A sliced image upright on the screen: every seam snapped to one whole pixel for both of
  // its cells. False when the image is not such a one.
  bool DrawSlices(SDL_Texture* texture, const ImageShape& shape, const Affine2D& m, Color color);
  void DrawTriangles(SDL_Texture* texture, const std::vector<float>& xy,
                     const std::vector<float>& uv, const std::vector<Color>& colors,
                     const std::vector<int>& indices);
  Vector2 ToPixels(Vector2 world) const {
    return {world.x * scaleX_, outputHeight_ - world.y * scaleY_};
  }
  SDL_Texture* ParticleDot();

  RenderBackend& backend_;
  TextureStore& textures_;
  TextRenderer texts_;
  SDL_Renderer* sdl_;
  bool software_ = true;  // SDL's software renderer stretches within the source rectangle
  SDL_Texture* particleDot_ = nullptr;
  RenderStats stats_;
  float outputHeight_ = 0.0f;
  float scaleX_ = 1.0f;  // world (screen) pixels to output pixels
  float scaleY_ = 1.0f;
  std::optional<Rect> appliedClip_;
  // Reused per draw to spare allocations.
  std::vector<float> xy_, uv_;
  std::vector<Color> colors_;
  std::vector<int> indices_;
};

}  // namespace Engine
