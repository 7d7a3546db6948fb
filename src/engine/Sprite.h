// A sprite: a named region of a texture with its pixel size and nine-slice borders. The
// texture itself belongs to the render back end (referred to by id). Plain data, shared
// read-only by images through std::shared_ptr.
#pragma once

#include <cstdint>
#include <string>

#include "Rect.h"
#include "Vector2.h"

namespace Engine {

struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  constexpr bool IsZero() const {
    return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f;
  }
};

struct Sprite {
  std::string name;
  std::uint32_t textureId = 0;  // 0: no texture (headless, or not loaded yet)
  Rect textureRect;             // pixels within the texture
  SpriteBorder border;          // nine-slice insets, pixels
  float pixelsPerUnit = 100.0f;

  Vector2 size() const { return textureRect.Size(); }
};

}  // namespace Engine
