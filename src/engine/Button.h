// A clickable control: calls its click listeners when pressed and released over it while
// interactable (its own flag and every CanvasGroup above it). Needs a Graphic on the same
// object or a child to be hit. Main thread only.
#pragma once

#include "Action.h"
#include "Behaviour.h"
#include "PointerHandlers.h"

namespace Engine {

class Button : public Behaviour,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
 public:
  std::unique_ptr<Component> Clone() const override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Own flag and the groups above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Action<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace Engine
