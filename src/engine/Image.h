// A sprite drawn in its rectangle: simple, nine-sliced, or filled (horizontal, vertical or
// radial fill by an amount). Data only here; the render back end draws it. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Graphic.h"
#include "Sprite.h"

namespace Engine {

enum class ImageType : std::int32_t {
  Simple = 0,
  Sliced = 1,
  Tiled = 2,
  Filled = 3,
};

enum class FillMethod : std::int32_t {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4,
};

class Image : public Graphic {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<Image>(); }

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { Change(sprite_, std::move(sprite)); }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { Change(type_, type); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
  // 0..1 from the fill origin; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { Change(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }
  std::int32_t fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(std::int32_t origin) { Change(fillOrigin_, origin); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }
  // Nine-slice insets of the sprite (zero without a sprite).
  SpriteBorder border() const { return sprite_ ? sprite_->border : SpriteBorder{}; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  std::int32_t fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace Engine
