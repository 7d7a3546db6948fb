// Base of everything drawn in a canvas (images, texts): a colour and whether touches can
// land on it. The event system hits only graphics with raycastTarget set. Main thread only.
#pragma once

#include "Behaviour.h"
#include "Color.h"

#include <utility>

namespace Engine {

class Graphic : public Behaviour {
 public:
  Graphic() { AddTrait(ComponentTrait::Graphic); }
  Color color() const { return color_; }
  void SetColor(Color c) { Change(color_, c); }
  void SetAlpha(float alpha) { Change(color_.a, alpha); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  // Assigns and marks the frame for drawing only when the value really changes, so a
  // label refreshed every frame with the same text costs no drawing.
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    MarkVisualChange();
  }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace Engine
