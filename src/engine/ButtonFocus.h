// Tab through the buttons a tap reaches now (a dialog's overlay hides those beneath it), in
// reading order, top to bottom and left to right, with a visible frame on the focused one;
// pressing it is a tap at its centre, the path a finger takes. Holds only weak handles to
// the button and its frame. Engine core; main thread only.
#pragma once

#include <vector>

#include "WeakRef.h"

namespace Engine {

class Button;
class FocusFrame;
class GameObject;
class World;

class ButtonFocus {
 public:
  explicit ButtonFocus(World& world) : world_(world) {}

  // A tap at the object's centre lands on it (or on one of its children).
  static bool Reaches(const World& world, const GameObject& object);
  // The interactable buttons a tap reaches, in reading order.
  static std::vector<Button*> ReachableButtons(const World& world);

  // The next (or previous) reachable button after the focused one, wrapping; false when no
  // button can be reached.
  bool Next(bool backwards);
  // Taps the focused button; false when none is focused or it no longer takes a tap.
  bool Press();
  void Clear();
  // The focused button; null when none, or when it was destroyed.
  Button* Focused() const { return focused_.Get(); }
  // Drops the focus from a button a tap no longer reaches (a dialog opened over it, its
  // screen was hidden). Call once a frame.
  void Refresh();

 private:
  void ShowFrame(GameObject& button);

  World& world_;
  WeakRef<Button> focused_;
  WeakRef<FocusFrame> frame_;
};

}  // namespace Engine
