// Clips its subtree to its rectangle: nothing outside is drawn (by the render back end) or
// touched (by the event system). Used by scroll views. Main thread only.
#pragma once

#include "Behaviour.h"

namespace Engine {

class RectMask2D : public Behaviour {
 public:
  RectMask2D() { AddTrait(ComponentTrait::Mask); }
  std::unique_ptr<Component> Clone() const override { return ClonedAs<RectMask2D>(); }
};

}  // namespace Engine
