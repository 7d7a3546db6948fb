#include "Component.h"

#include "GameObject.h"

namespace Engine {

RectTransform& Component::rectTransform() const { return owner_->rectTransform(); }
World& Component::world() const { return owner_->world(); }

}  // namespace Engine
