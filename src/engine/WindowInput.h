// The window's input events as the game's: the mouse is finger 0 and touches fingers 1 and
// up, each position taken from window points (or the touch's share of the window) to
// drawable pixels with y up through the window's pixel map, so a 2x screen taps where it
// draws; the arrows, Enter, Space, Tab and the letters go in as named keys (held keys
// repeat the arrows and Tab only). Owns which fingers are down. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "WindowPixelMap.h"

union SDL_Event;

namespace Engine {

class EventSystem;

class WindowInput {
 public:
  // A pointer or key event given to the event system; false for an event of another kind.
  bool Handle(const SDL_Event& event, const WindowPixelMap& map, EventSystem& input);
  // Every finger and the mouse let go without a click (the window lost its focus).
  void CancelAll(EventSystem& input);

 private:
  int FingerSlot(std::int64_t touchFinger, bool create);
  void HandleFinger(const SDL_Event& event, const WindowPixelMap& map, EventSystem& input);

  std::vector<std::int64_t> fingers_;  // SDL finger ids; slot i is pointer id i + 1
  bool mouseDown_ = false;
};

}  // namespace Engine
