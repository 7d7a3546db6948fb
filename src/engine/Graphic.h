// Base of everything drawn in a canvas (images, texts): a colour and whether touches can
// land on it. The event system hits only graphics with raycastTarget set. Main thread only.
#pragma once

#include "Behaviour.h"
#include "Color.h"

namespace Engine {

class Graphic : public Behaviour {
 public:
  Graphic() { AddTrait(ComponentTrait::Graphic); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace Engine
