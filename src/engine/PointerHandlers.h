// Interfaces a behaviour implements to receive touches, and the per-object touch filter.
// The event system sends each kind of event to the nearest object, from the touched target
// up through its ancestors, that has an enabled behaviour implementing that kind. Main thread.
#pragma once

#include "PointerEventData.h"
#include "Vector2.h"

namespace Engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  // The finger went down on this object (or a child without its own handler).
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // The finger that pressed this object was lifted (wherever it is now).
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Pressed and released over the same object, without a drag handed elsewhere.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  // A press landed on this drag handler; a drag may follow.
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  // The finger moved past the drag threshold.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // Each move while dragging (delta = movement since the previous event).
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  // The dragging finger was lifted.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Lets a target refuse touches at some points (a hole in an overlay, a round button).
// Checked on the touched object and its ancestors; any refusal passes the touch on to
// whatever lies below.
class ITouchFilter {
 public:
  virtual ~ITouchFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace Engine
