// A canvas: the root of a tree of UI drawn over the screen. A root canvas sizes its
// rectangle to the screen divided by its scale factor (from a CanvasScaler on the same
// object) so children lay out in design units; nested canvases inherit the scale. Root
// canvases draw and take touches by sorting order (higher on top). Main thread only.
#pragma once

#include "Behaviour.h"
#include "Vector2.h"

namespace Engine {

class Canvas : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<Canvas>(); }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // Design units to pixels; a nested canvas reports its root's.
  float scaleFactor() const;
  bool isRootCanvas() const;
  const Canvas* rootCanvas() const;

  // Called by the world at the start of each frame.
  void Refresh(Vector2 screenSize);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  Vector2 appliedScreen_{-1.0f, -1.0f};
};

}  // namespace Engine
