// The part of the screen that no notch, rounded corner or system bar covers, in pixels
// with the origin at the lower left. On the desktop it is the whole window unless insets
// are simulated by a setting, given for portrait and turned with the device in landscape.
// Plain value type; safe on any thread.
#pragma once

#include <optional>
#include <string_view>

#include "Rect.h"

namespace Engine {

struct SafeAreaInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // "left,top,right,bottom" in pixels, each 0 or more; nothing for any other text.
  static std::optional<SafeAreaInsets> Parse(std::string_view text);
  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
 public:
  SafeArea() = default;
  explicit SafeArea(SafeAreaInsets portraitInsets) : portrait_(portraitInsets) {}

  // Insets for a screen of this size: the portrait ones, or in landscape (wider than
  // tall) the same edges of the device turned a quarter anticlockwise; never more than
  // the screen.
  SafeAreaInsets InsetsFor(int width, int height) const;
  Rect Compute(int width, int height) const;

 private:
  SafeAreaInsets portrait_;
};

}  // namespace Engine
