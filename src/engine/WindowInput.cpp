/*
 * Turns SDL events into calls on the event system. Handle sorts each event by type: keys pass
 * through NamedKey, the mouse goes out as pointer 0, and touches go to HandleFinger, which gets a
 * stable pointer id from FingerSlot. Mouse and finger state is kept between events, so moves and
 * releases are forwarded only for a pointer whose press was seen. CancelAll ends every held
 * pointer and clears that state, after which late releases are dropped.
 */
#include "WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "EventSystem.h"
#include "KeyPress.h"

namespace Engine {

namespace {

// The keys the game names; a held arrow or Tab repeats, a held Enter or letter does not
// (one card move, one tool use per press).
std::optional<KeyPress> NamedKey(const SDL_KeyboardEvent& key) {
  KeyPress press;
  press.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  press.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  const SDL_Keycode code = key.keysym.sym;
  bool repeats = true;
  switch (code) {
    case SDLK_LEFT:
      press.key = Key::Left;
      break;
    case SDLK_RIGHT:
      press.key = Key::Right;
      break;
    case SDLK_UP:
      press.key = Key::Up;
      break;
    case SDLK_DOWN:
      press.key = Key::Down;
      break;
    case SDLK_TAB:
      press.key = Key::Tab;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      press.key = Key::Enter;
      repeats = false;
      break;
    case SDLK_SPACE:
      press.key = Key::Space;
      repeats = false;
      break;
    default:
      // SDL key codes for letters are lowercase ASCII whatever the modifiers, so Shift+A arrives
      // as 'a' with press.shift set.
      if (code < 'a' || code > 'z') return std::nullopt;
      press.key = Key::Letter;
      press.letter = static_cast<char>(code);
      repeats = false;
  }
  // SDL sets repeat on the events a held key generates: the first Enter has 0 and passes, the
  // following ones are dropped here.
  if (key.repeat != 0 && !repeats) return std::nullopt;
  return press;
}

Vector2 MousePoint(int x, int y, const WindowPixelMap& map) {
  return map.ScreenFromPoint({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

bool WindowInput::Handle(const SDL_Event& event, const WindowPixelMap& map, EventSystem& input) {
  // Used by the two button cases; motion events test their own which field. Mouse events that SDL
  // makes up from touches are ignored, or one tap would press both pointer 0 and a finger.
  const bool fromMouse = event.button.which != SDL_TOUCH_MOUSEID;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (const auto press = NamedKey(event.key)) input.PressKey(*press);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (fromMouse && event.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        input.PointerDown(0, MousePoint(event.button.x, event.button.y, map));
      }
      return true;
    case SDL_MOUSEMOTION:
      // Moves without a held left button are not forwarded, so hovering never reaches the event
      // system.
      if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        input.PointerMove(0, MousePoint(event.motion.x, event.motion.y, map));
      return true;
    case SDL_MOUSEBUTTONUP:
      // mouseDown_ is false after CancelAll, so the physical release that follows sends no
      // PointerUp.
      if (fromMouse && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.PointerUp(0, MousePoint(event.button.x, event.button.y, map));
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event, map, input);
      return true;
    default:
      return false;
  }
}

void WindowInput::CancelAll(EventSystem& input) {
  if (mouseDown_) input.PointerCancel(0);
  mouseDown_ = false;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] != -1) input.PointerCancel(static_cast<int>(i) + 1);
    // -1 marks a free slot; the vector keeps its length and its slots are reused.
    fingers_[i] = -1;
  }
}

// With fingers 7 and 9 down, slots 0 and 1 are taken. Lifting 7 frees slot 0, so a new finger 12
// gets slot 0 while 9 stays in slot 1.
int WindowInput::FingerSlot(std::int64_t touchFinger, bool create) {
  auto it = std::find(fingers_.begin(), fingers_.end(), touchFinger);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
  if (!create) return -1;
  auto freeSlot = std::find(fingers_.begin(), fingers_.end(), -1);
  if (freeSlot != fingers_.end()) {
    *freeSlot = touchFinger;
    return static_cast<int>(freeSlot - fingers_.begin());
  }
  fingers_.push_back(touchFinger);
  return static_cast<int>(fingers_.size() - 1);
}

// Fingers keep one pointer id while down.
void WindowInput::HandleFinger(const SDL_Event& event, const WindowPixelMap& map,
                               EventSystem& input) {
  const Vector2 point = map.ScreenFromTouch({event.tfinger.x, event.tfinger.y});
  const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
  // Only a finger going down may claim a slot; a move or lift of an unknown finger gets -1 and is
  // ignored.
  const int slot = FingerSlot(finger, event.type == SDL_FINGERDOWN);
  if (slot < 0) return;
  const int pointerId = slot + 1;
  if (event.type == SDL_FINGERDOWN) {
    input.PointerDown(pointerId, point);
  } else if (event.type == SDL_FINGERMOTION) {
    input.PointerMove(pointerId, point);
  } else {
    input.PointerUp(pointerId, point);
    fingers_[static_cast<std::size_t>(slot)] = -1;
  }
}

}  // namespace Engine
