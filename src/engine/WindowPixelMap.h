// How a window's points map to the pixels it draws: on a 2x screen a window of 540x960
// points has a drawable of 1080x1920 pixels. The mouse reports points from the top-left
// corner and touches come normalised to the window, while the game works in drawable pixels
// with y up; a size asked for in pixels becomes points for the window. Plain data, no SDL.
#pragma once

#include "Vector2.h"

namespace Engine {

struct WindowPixelMap {
  Vector2 points;  // the window's size in points
  Vector2 pixels;  // its drawable's size in pixels

  // Pixels per point on each axis; 1 while either size is unknown (a window being made).
  Vector2 Scale() const;
  // A mouse position (points, origin top-left) as a screen point (pixels, origin bottom-left).
  Vector2 ScreenFromPoint(Vector2 point) const;
  // A touch position (0..1 across the window, origin top-left) as a screen point.
  Vector2 ScreenFromTouch(Vector2 normalised) const;
  // The window size in whole points that draws this many pixels; at least one point.
  Vector2 PointsForPixels(Vector2 size) const;
};

}  // namespace Engine
