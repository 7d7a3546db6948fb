/*
 * Stores the window's place as five integers under fixed keys and reads them back, checking them
 * before a placement is returned.
 */
#include "WindowPlacement.h"

#include "Preferences.h"

namespace Engine {

namespace {

constexpr const char* kX = "desktop_window_x";
constexpr const char* kY = "desktop_window_y";
constexpr const char* kWidth = "desktop_window_width";
constexpr const char* kHeight = "desktop_window_height";
constexpr const char* kFullscreen = "desktop_window_fullscreen";
constexpr int kFarOff = 1 << 20;  // no screen reaches this far

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const Preferences& preferences) {
  const auto x = preferences.GetInt(kX);
  const auto y = preferences.GetInt(kY);
  const auto width = preferences.GetInt(kWidth);
  const auto height = preferences.GetInt(kHeight);
  // Position and size count only as a whole: one missing value rejects the placement.
  if (!x || !y || !width || !height) return std::nullopt;
  if (*width <= 0 || *height <= 0 || *width > maxSide || *height > maxSide) return std::nullopt;
  // Negative positions are accepted, since a screen may lie left of or above the main one.
  if (*x < -kFarOff || *x > kFarOff || *y < -kFarOff || *y > kFarOff) return std::nullopt;
  // A missing fullscreen value means windowed and does not reject the rest.
  return WindowPlacement{*x, *y, *width, *height, preferences.GetInt(kFullscreen).value_or(0) != 0};
}

void WindowPlacement::Save(Preferences& preferences) const {
  preferences.SetInt(kX, x);
  preferences.SetInt(kY, y);
  preferences.SetInt(kWidth, width);
  preferences.SetInt(kHeight, height);
  preferences.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

}  // namespace Engine
