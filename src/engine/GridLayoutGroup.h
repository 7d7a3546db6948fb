// Places the active children of its object in a grid of equal cells: padding, spacing,
// start corner, fill axis, alignment of the block, and a fixed column or row count or as
// many as fit. Lays out in LateUpdate (or on LayoutNow), so positions are right before
// drawing even when children change during the frame. Main thread only.
#pragma once

#include <cstdint>

#include "Behaviour.h"
#include "Text.h"
#include "Vector2.h"

namespace Engine {

enum class GridCorner : std::int32_t {
  UpperLeft = 0,
  UpperRight = 1,
  LowerLeft = 2,
  LowerRight = 3
};
enum class GridAxis : std::int32_t { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class GridLayoutGroup : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<GridLayoutGroup>(); }

  RectOffset padding;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void LayoutNow();

 protected:
  void LateUpdate() override { LayoutNow(); }
};

}  // namespace Engine
