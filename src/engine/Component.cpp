/*
 * Forwards to the owner: rectTransform and world need an attached component, while
 * MarkVisualChange does nothing without an owner.
 */
#include "Component.h"

#include "GameObject.h"
#include "World.h"

namespace Engine {

RectTransform& Component::rectTransform() const { return owner_->rectTransform(); }
World& Component::world() const { return owner_->world(); }

void Component::MarkVisualChange() const {
  if (owner_ != nullptr) owner_->world().MarkVisualChange();
}

}  // namespace Engine
