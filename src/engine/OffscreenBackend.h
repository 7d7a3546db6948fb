// Draws into a surface in memory with SDL's software renderer: needs no display and no
// video driver, so tests and tools run anywhere. Owns the surface and its renderer; the
// size is fixed for its life. Main thread only.
#pragma once

#include <memory>

#include "RenderBackend.h"

struct SDL_Surface;

namespace Engine {

class OffscreenBackend final : public RenderBackend {
 public:
  // Null (with a log line) when the size is not positive or SDL cannot make the surface.
  static std::unique_ptr<OffscreenBackend> Create(int width, int height);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  BackendKind kind() const override { return BackendKind::Offscreen; }
  SDL_Renderer* renderer() const override { return renderer_; }
  Vector2 pixelSize() const override;
  PixelImage ReadFrame() const override;

 private:
  OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer)
      : surface_(surface), renderer_(renderer) {}
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace Engine
