// The visible keyboard focus: a thin frame of four strips drawn just outside its parent's
// rectangle, over everything the parent draws before it. It stretches with the parent, so
// it follows a moving or resizing target by itself; it takes no touches. Engine core only.
#pragma once

#include "Color.h"
#include "Component.h"

namespace Engine {

class GameObject;
class World;

class FocusFrame : public Component {
 public:
  static constexpr Color default_colour{1.0f, 0.84f, 0.2f, 1.0f};

  std::unique_ptr<Component> Clone() const override { return ClonedAs<FocusFrame>(); }

  // A frame named "FocusFrame" as the last child of parent; thickness and outset in the
  // parent's units.
  static FocusFrame& Create(World& world, GameObject& parent, float thickness, float outset,
                            Color colour = default_colour);
  // Moves the frame onto another parent, drawn after the parent's children.
  void Surround(GameObject& parent);
};

}  // namespace Engine
