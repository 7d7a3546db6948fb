// The logic-only back end: no renderer, no output, no input; the world runs unchanged.
// Used by tests of game logic and by servers of scripted runs. Main thread only.
#pragma once

#include "RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width, int height)
      : size_{static_cast<float>(width), static_cast<float>(height)} {}
  BackendKind kind() const override { return BackendKind::None; }
  SDL_Renderer* renderer() const override { return nullptr; }
  Vector2 pixelSize() const override { return size_; }
  PixelImage ReadFrame() const override { return {}; }

 private:
  Vector2 size_;
};

}  // namespace Engine
