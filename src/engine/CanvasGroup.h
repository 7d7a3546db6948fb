// Alpha, interactable and touch blocking for a whole subtree: the effective values are
// the product (alpha) or conjunction (flags) of every enabled group from the object up to
// the root, or up to a group that ignores its parents. A change of alpha asks for a drawing
// at the end of the frame it happened in. Main thread only.
#pragma once

#include "Behaviour.h"

namespace Engine {

struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { AddTrait(ComponentTrait::CanvasGroup); }
  std::unique_ptr<Component> Clone() const override { return ClonedAs<CanvasGroup>(); }

  float alpha = 1.0f;
  bool interactable = true;
  // False lets touches pass through everything under this group.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static CanvasGroupState Effective(const GameObject& object);

 protected:
  // alpha is written directly (by fades and by game code): a change seen at the end of
  // the frame asks for a drawing.
  void LateUpdate() override {
    if (alpha == drawnAlpha_) return;
    drawnAlpha_ = alpha;
    MarkVisualChange();
  }

 private:
  float drawnAlpha_ = 1.0f;
};

}  // namespace Engine
