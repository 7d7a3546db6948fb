// A polyline in its object's local space: points, width and colour, optionally closed.
// Data only; the render back end draws it. After changing the fields of a live one, call
// MarkVisualChange so that the next frame is drawn. Main thread only.
#pragma once

#include <vector>

#include "Behaviour.h"
#include "Color.h"
#include "Vector2.h"

namespace Engine {

class LineRenderer : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<LineRenderer>(); }

  std::vector<Vector2> points;
  float width = 4.0f;
  Color color = Color::White();
  bool loop = false;
};

}  // namespace Engine
