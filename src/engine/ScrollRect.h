// A scroll view: dragging its area moves its content (vertically and/or horizontally),
// with inertia after release, kept inside the viewport's bounds (hard stop, no spring).
// Reports every move through onValueChanged. The drag arrives from the event system;
// a child button pressed at the start of a drag loses its click. Main thread only.
#pragma once

#include "Action.h"
#include "Behaviour.h"
#include "PointerHandlers.h"
#include "Vector2.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  std::unique_ptr<Component> Clone() const override;

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Share of the speed kept after one second of coasting.
  float decelerationRate = 0.135f;
  Action<Vector2> onValueChanged;  // the content's anchored position after a move

  Vector2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }
  // 0 = bottom of the content in view, 1 = top (plain scroll views).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  RectTransform& viewRect() const;
  // Moves the content by a delta in the viewport's units (y up) and keeps it in bounds.
  virtual void MoveContent(Vector2 delta);
  // How far the content must move to be back in bounds.
  virtual Vector2 BoundsCorrection() const;
  // Drag cancelled a programmatic scroll, for instance.
  virtual void OnUserDragStarted() {}

 private:
  Vector2 velocity_{};
  bool dragging_ = false;
};

}  // namespace Engine
