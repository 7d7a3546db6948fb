// Everything drawing needs, wired once: a back end, its textures, the fonts, the sprite
// registry reading through an asset reader, and the renderer. What the game, tools and
// tests hold to put a World on screen (or into a surface). Owns all of them; they live
// and die together, textures before the back end. Main thread only.
#pragma once

#include <memory>

#include "FontLibrary.h"
#include "RenderBackend.h"
#include "Renderer.h"
#include "SpriteRegistry.h"
#include "TextureStore.h"

namespace Engine {

class World;

class RenderSystem {
 public:
  // Null when the back end cannot start (logged).
  static std::unique_ptr<RenderSystem> Create(BackendKind kind, const BackendOptions& options,
                                              AssetReader reader);

  RenderBackend& backend() { return *backend_; }
  TextureStore& textures() { return *textures_; }
  FontLibrary& fonts() { return *fonts_; }
  SpriteRegistry& sprites() { return *sprites_; }
  Renderer& renderer() { return *renderer_; }

  // Draws the world and shows it; the first drawing makes the output visible first.
  void RenderFrame(const World& world);

 private:
  RenderSystem() = default;
  // Declaration order is destruction order reversed: the renderer and textures go first.
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextureStore> textures_;
  std::unique_ptr<SpriteRegistry> sprites_;
  std::unique_ptr<Renderer> renderer_;
  bool shown_ = false;
};

}  // namespace Engine
