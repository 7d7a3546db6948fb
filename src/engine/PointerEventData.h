// What a pointer event handler is told: which finger, where (screen pixels, origin
// lower-left), the movement since the previous event of this finger, where the press
// began, and which objects received the press and the drag. The object pointers are valid
// for the duration of the call only. Main thread only.
#pragma once

#include "Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  GameObject* pointerCurrentRaycast = nullptr;  // topmost target under the pointer now
  GameObject* pointerPress = nullptr;           // received the press (or will get the click)
  GameObject* pointerDrag = nullptr;            // receives the drag
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler of InitializePotentialDrag may clear this to start dragging at once.
  bool useDragThreshold = true;
};

}  // namespace Engine
