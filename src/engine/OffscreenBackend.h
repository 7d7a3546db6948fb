// Draws into a surface in memory with SDL's software renderer: needs no display and no
// video driver, so tests and tools run anywhere. Owns the surface and its renderer. The
// surface is made at its capacity once; a resize draws into its top-left part, so the
// renderer and its textures live on. Main thread only.
#pragma once

#include <memory>

#include "RenderBackend.h"

struct SDL_Surface;

namespace Engine {

class OffscreenBackend final : public RenderBackend {
 public:
  // Null (with a log line) when the size is not positive or SDL cannot make the surface.
  // The capacity grows to the size when smaller.
  static std::unique_ptr<OffscreenBackend> Create(int width, int height, int capacityWidth = 0,
                                                  int capacityHeight = 0);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  BackendKind kind() const override { return BackendKind::Offscreen; }
  SDL_Renderer* renderer() const override { return renderer_; }
  Vector2 pixelSize() const override;
  bool PumpEvents(World& world) override;
  bool Resize(int width, int height) override;
  PixelImage ReadFrame() const override;

 private:
  OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer, int width, int height)
      : surface_(surface), renderer_(renderer), width_(width), height_(height) {}
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  int width_;
  int height_;
};

}  // namespace Engine
