// Draws a Mesh in its object's local space, textured by a sprite's texture and tinted.
// Data only; the render back end draws it. After changing the fields of a live one (or
// its mesh), call MarkVisualChange so that the next frame is drawn. Main thread only.
#pragma once

#include <memory>

#include "Behaviour.h"
#include "Color.h"
#include "Mesh.h"
#include "Sprite.h"

namespace Engine {

class MeshRenderer : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<MeshRenderer>(); }

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
};

}  // namespace Engine
