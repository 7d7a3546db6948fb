// How a root canvas maps design units to screen pixels: constant, or scaled against a
// reference resolution (portrait 1080 x 1920 by default) matching width, height or a blend
// (logarithmic, so a blend of 0.5 treats wider and taller screens alike). Data only.
#pragma once

#include <cmath>
#include <cstdint>

#include "Component.h"
#include "Vector2.h"

namespace Engine {

enum class ScaleMode : std::int32_t {
  ConstantPixelSize = 0,
  ScaleWithScreenSize = 1,
};

class CanvasScaler : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<CanvasScaler>(); }

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0 = match width, 1 = match height
  float constantScaleFactor = 1.0f;

  float ScaleFactorFor(Vector2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
      return 1.0f;
    }
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match =
        matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
  }
};

}  // namespace Engine
