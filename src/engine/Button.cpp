/*
 * Gates presses and clicks through IsInteractable, which joins the button's own flag with the
 * groups above it.
 */
#include "Button.h"

#include "CanvasGroup.h"
#include "GameObject.h"

namespace Engine {

// A copy starts without listeners: they point at the original's owners.
std::unique_ptr<Component> Button::Clone() const {
  auto copy = std::make_unique<Button>();
  copy->SetEnabled(enabled());
  copy->interactable_ = interactable_;
  return copy;
}

bool Button::IsInteractable() const {
  // The null test comes first because Effective needs an object; a button attached to nothing
  // reports false.
  return interactable_ && gameObject() != nullptr &&
         CanvasGroup::Effective(*gameObject()).interactable;
}

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// A press on a non-interactable button leaves the flag false.
void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace Engine
