/*
 * Arranges the children of one object in equal cells, working from counts to positions. LayoutNow
 * gathers the children that take part, settles columns and rows, sizes the block they really fill,
 * aligns that block inside the padding, and then turns each child's index into a cell and an
 * anchored position. Everything is recomputed on each call, with no state kept between layouts.
 */
#include "GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameObject.h"
#include "LayoutElement.h"
#include "RectTransform.h"

namespace Engine {

namespace {

// A row of n cells has only n - 1 gaps, so one gap is added to the space before dividing: 320 wide
// with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
// cell that fits exactly, and the first test avoids dividing by zero.
int FitCount(float space, float cell, float gap) {
  if (cell + gap <= 0.0f) return 1;
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::LayoutNow() {
  GameObject* object = gameObject();
  if (object == nullptr) return;
  std::vector<RectTransform*> cells;
  for (std::size_t i = 0; i < object->childCount(); ++i) {
    GameObject* child = object->GetChild(i);
    const auto* element = child->GetComponent<LayoutElement>();
    if (child->activeSelf() && (element == nullptr || !element->ignoreLayout))
      cells.push_back(&child->rectTransform());
  }
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;

  const Vector2 size = rectTransform().size();
  const float width = size.x - padding.left - padding.right;
  const float height = size.y - padding.top - padding.bottom;
  int columns = FitCount(width, cellSize.x, spacing.x);
  int rows = FitCount(height, cellSize.y, spacing.y);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = CeilDiv(count, columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = CeilDiv(count, rows);
  }
  const bool horizontal = startAxis == GridAxis::Horizontal;
  const int perLine = horizontal ? columns : rows;
  // Lines fill along the start axis, so the used size can be smaller than the capacity. Five
  // children in three columns, filled horizontally, use 3 by 2.
  const int usedX = horizontal ? std::min(columns, count) : CeilDiv(count, rows);
  const int usedY = horizontal ? CeilDiv(count, columns) : std::min(rows, count);

  const float blockWidth =
      static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x;
  const float blockHeight =
      static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y;
  // Anchor values run in rows of three: 4 gives column 1 and row 1, so both factors are 0.5 and
  // the block is centred.
  const auto anchor = static_cast<int>(childAlignment);
  const float alignX = static_cast<float>(anchor % 3) * 0.5f;
  const float alignY = static_cast<float>(anchor / 3) * 0.5f;  // 0 top, 1 bottom
  const float startX = padding.left + (width - blockWidth) * alignX;
  const float startY = padding.top + (height - blockHeight) * alignY;
  const bool fromRight =
      startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom =
      startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

  for (int i = 0; i < count; ++i) {
    int x = horizontal ? i % perLine : i / perLine;
    int y = horizontal ? i / perLine : i % perLine;
    // Mirrors within the used block, not the full capacity, so the block stays where the alignment
    // put it.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    RectTransform& cell = *cells[static_cast<std::size_t>(i)];
    cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    cell.SetSizeDelta(cellSize);
    const Vector2 pivot = cell.pivot();
    const float left = startX + static_cast<float>(x) * (cellSize.x + spacing.x);
    const float fromTop = startY + static_cast<float>(y) * (cellSize.y + spacing.y);
    // Anchored at the parent's top left with y pointing up, so the distance down is negated. A 100
    // by 100 cell at left 0 and top 0 with a centred pivot lands at (50, -50).
    cell.SetAnchoredPosition(
        {left + pivot.x * cellSize.x, -(fromTop + (1.0f - pivot.y) * cellSize.y)});
  }
}

}  // namespace Engine
