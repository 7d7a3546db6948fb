/*
 * Keeps an unbroken run of cells, ordered by index, that covers the view plus its margin. A scroll
 * step changes scroll_, then UpdateCells builds and recycles, SettleAtEnds holds the position
 * inside any end already built, and ApplyScroll moves the content. RefillCells must seed the run
 * with a first cell, since UpdateCells only extends from a neighbour. Tops are measured from that
 * seed, so index 0 can have a negative top. Update turns a pending ScrollToCell into one
 * MoveContent step per frame.
 */
#include "LoopVerticalScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameObject.h"
#include "LayoutElement.h"
#include "LoopScrollCell.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

namespace {
constexpr float arrivedDistance = 0.5f;
constexpr int maxSettleRounds = 8;
}  // namespace

// Settings only: template, content and cells belong to the original's owner.
std::unique_ptr<Component> LoopVerticalScrollRect::Clone() const {
  // The copy has a null cellTemplate and a totalCount of 0, so RefillCells builds nothing on it
  // until both are set.
  auto copy = std::make_unique<LoopVerticalScrollRect>();
  copy->SetEnabled(enabled());
  copy->inertia = inertia;
  copy->decelerationRate = decelerationRate;
  copy->margin = margin;
  copy->keepBottomOnResize = keepBottomOnResize;
  return copy;
}

float LoopVerticalScrollRect::viewHeight() const { return viewRect().size().y; }

// Made when first needed, beside the content rather than inside it, so pooled cells are not among
// the content's children.
GameObject* LoopVerticalScrollRect::PoolRoot() {
  if (poolRoot_ == nullptr) {
    poolRoot_ = world().CreateObject("Pool", gameObject());
    poolRoot_->SetActive(false);  // pooled cells neither draw, update nor take touches
  }
  return poolRoot_;
}

// The returned top is 0; a caller joining the cell to a neighbour sets top before Place. Pooled
// objects are used before the template is copied again.
LoopVerticalScrollRect::Cell LoopVerticalScrollRect::Build(int index) {
  GameObject* object = nullptr;
  if (!pool_.empty()) {
    object = pool_.back();
    pool_.pop_back();
    object->SetParent(content->gameObject());
  } else {
    object = world().Instantiate(*cellTemplate, content->gameObject());
    ++created_;
  }
  object->SetActive(true);
  // Cells are filled before the height is read, so a preferredHeight set by a filler for this
  // index counts.
  for (const auto& component : object->components()) {
    if (auto* cell = dynamic_cast<ILoopScrollCell*>(component.get())) cell->ScrollCellIndex(index);
  }
  const auto* element = object->GetComponent<LayoutElement>();
  const float height = element != nullptr && element->preferredHeight >= 0.0f
                           ? element->preferredHeight
                           : object->rectTransform().size().y;
  return {index, 0.0f, height, object};
}

// With both y anchors at the top edge, sizeDelta.y is the height itself and a top of 250 becomes
// an anchored y of -250. Horizontal layout stays as it was.
void LoopVerticalScrollRect::Place(const Cell& cell) const {
  RectTransform& rt = cell.object->rectTransform();
  rt.SetAnchors({rt.anchorMin().x, 1.0f}, {rt.anchorMax().x, 1.0f});
  rt.SetPivot({rt.pivot().x, 1.0f});
  rt.SetAnchoredPosition({rt.anchoredPosition().x, -cell.top});
  rt.SetSizeDelta({rt.sizeDelta().x, cell.height});
}

// The caller must also drop the entry from cells_, or the same object would be both listed and
// pooled.
void LoopVerticalScrollRect::Recycle(Cell& cell) {
  cell.object->SetParent(PoolRoot());
  pool_.push_back(cell.object);
}

void LoopVerticalScrollRect::RecycleAll() {
  for (Cell& cell : cells_) Recycle(cell);
  cells_.clear();
}

void LoopVerticalScrollRect::ApplyScroll() {
  if (content != nullptr) content->SetAnchoredPosition({content->anchoredPosition().x, scroll_});
}

// Builds what comes into the view and its margin, recycles what left it.
void LoopVerticalScrollRect::UpdateCells() {
  if (cells_.empty()) return;
  // With scroll_ 500, a view height of 400 and a margin of 100, the covered span runs from 400 to
  // 1000.
  const float top = scroll_ - margin;
  const float bottom = scroll_ + viewHeight() + margin;
  // Tops come from adding up heights, so a long jump builds every cell on the way; the surplus is
  // recycled only after both ends have grown.
  while (cells_.back().index < totalCount - 1 &&
         cells_.back().top + cells_.back().height < bottom) {
    Cell cell = Build(cells_.back().index + 1);
    cell.top = cells_.back().top + cells_.back().height;
    Place(cell);
    cell.object->SetAsLastSibling();
    cells_.push_back(cell);
  }
  // A cell added above takes its top from the one below, so cells already shown stay put: above a
  // top of 0, a height of 80 gives -80.
  while (cells_.front().index > 0 && cells_.front().top > top) {
    Cell cell = Build(cells_.front().index - 1);
    cell.top = cells_.front().top - cell.height;
    Place(cell);
    cell.object->SetAsFirstSibling();
    cells_.push_front(cell);
  }
  // One cell is kept even when it lies outside the span, because later growth needs its index and
  // top.
  while (cells_.size() > 1 && cells_.front().top + cells_.front().height < top) {
    Recycle(cells_.front());
    cells_.pop_front();
  }
  while (cells_.size() > 1 && cells_.back().top > bottom) {
    Recycle(cells_.back());
    cells_.pop_back();
  }
}

// The list's ends are known only once their cells are built.
bool LoopVerticalScrollRect::Clamp() {
  if (cells_.empty()) return false;
  // An end whose cell is not built stays infinite and does not limit the scroll.
  float lowest = -std::numeric_limits<float>::infinity();
  float highest = std::numeric_limits<float>::infinity();
  if (cells_.front().index == 0) lowest = cells_.front().top;
  // A last cell with top 900 and height 100 in a view of 400 allows scroll_ up to 600.
  if (cells_.back().index == totalCount - 1)
    highest = cells_.back().top + cells_.back().height - viewHeight();
  if (highest < lowest) highest = lowest;  // a short list stays at its top
  const float clamped = std::clamp(scroll_, lowest, highest);
  const bool changed = clamped != scroll_;
  scroll_ = clamped;
  return changed;
}

// Clamping can bring an end cell into the margin, which can reveal the true end: repeat.
bool LoopVerticalScrollRect::SettleAtEnds() {
  bool clamped = false;
  for (int i = 0; i < maxSettleRounds && Clamp(); ++i) {
    clamped = true;
    UpdateCells();
  }
  return clamped;
}

void LoopVerticalScrollRect::MoveContent(Vector2 delta) {
  if (content == nullptr) return;
  scroll_ += delta.y;
  UpdateCells();
  if (SettleAtEnds()) StopMovement();
  ApplyScroll();
  onValueChanged.Invoke(content->anchoredPosition());
}

void LoopVerticalScrollRect::RefillCells(int startIndex, float contentOffset) {
  RecycleAll();
  StopMovement();
  scroll_ = contentOffset;
  if (content == nullptr || cellTemplate == nullptr || totalCount <= 0) {
    ApplyScroll();
    return;
  }
  // Recorded here so that the next FollowViewHeight does not take this layout for a resize.
  laidOutHeight_ = viewHeight();
  Cell first = Build(std::clamp(startIndex, 0, totalCount - 1));
  Place(first);
  cells_.push_back(first);
  UpdateCells();
  SettleAtEnds();
  ApplyScroll();
}

void LoopVerticalScrollRect::RefreshCells() {
  if (cells_.empty()) return;
  // The first built cell keeps its top and the others are restacked below it, so new heights shift
  // only what follows.
  float top = cells_.front().top;
  for (Cell& cell : cells_) {
    const int index = cell.index;
    for (const auto& component : cell.object->components()) {
      if (auto* filler = dynamic_cast<ILoopScrollCell*>(component.get()))
        filler->ScrollCellIndex(index);
    }
    const auto* element = cell.object->GetComponent<LayoutElement>();
    if (element != nullptr && element->preferredHeight >= 0.0f)
      cell.height = element->preferredHeight;
    cell.top = top;
    top += cell.height;
    Place(cell);
  }
  UpdateCells();
}

GameObject* LoopVerticalScrollRect::CellObject(int index) const {
  for (const Cell& cell : cells_) {
    if (cell.index == index) return cell.object;
  }
  return nullptr;
}

void LoopVerticalScrollRect::ScrollToCell(int index, float speed, std::function<void()> onEnd,
                                          float offset) {
  // An index out of range is ignored and onEnd is not called.
  if (index < 0 || index >= totalCount) return;
  if (speed <= 0.0f) {
    // The target becomes the seed at top 0, so an offset of 50 gives scroll_ -50 and shows it 50
    // units below the view's top, unless an end clamps it.
    RefillCells(index, -offset);
    if (onEnd) onEnd();
    return;
  }
  StopMovement();
  scrollTarget_ = index;
  scrollSpeed_ = speed;
  scrollOffset_ = offset;
  scrollEnd_ = std::move(onEnd);
}

void LoopVerticalScrollRect::CancelScrollTo() {
  scrollTarget_ = -1;
  scrollEnd_ = nullptr;
}

// A view that changed height (a resized window) fills what came into it and settles at an
// end it no longer reaches.
void LoopVerticalScrollRect::FollowViewHeight() {
  const float height = viewHeight();
  if (height == laidOutHeight_) return;
  // Growing from 400 to 500 lowers scroll_ by 100, which leaves scroll_ plus height, the bottom
  // edge, unchanged. A negative laidOutHeight_ means there is no earlier edge to hold.
  if (keepBottomOnResize && laidOutHeight_ >= 0.0f) scroll_ -= height - laidOutHeight_;
  laidOutHeight_ = height;
  if (cells_.empty()) return;
  UpdateCells();
  SettleAtEnds();
  ApplyScroll();
  onValueChanged.Invoke(content->anchoredPosition());
}

void LoopVerticalScrollRect::Update() {
  FollowViewHeight();
  if (scrollTarget_ < 0 || cells_.empty()) return;
  const float step = scrollSpeed_ * world().clock().deltaTime();
  const GameObject* targetObject = CellObject(scrollTarget_);
  // The target's top is unknown until its cell is built, so the index alone picks the direction.
  float wanted = scrollTarget_ < firstIndex() ? scroll_ - step : scroll_ + step;
  if (targetObject != nullptr) {
    for (const Cell& cell : cells_) {
      if (cell.index == scrollTarget_) wanted = cell.top - scrollOffset_;
    }
  }
  const float before = scroll_;
  MoveContent({0.0f, std::clamp(wanted - scroll_, -step, step)});
  const bool arrived = targetObject != nullptr && std::fabs(scroll_ - wanted) < arrivedDistance;
  // No movement despite a positive step means an end stopped the list, which also finishes the
  // scroll. A frame with no elapsed time does not count.
  const bool stuck = std::fabs(scroll_ - before) < 1e-4f && step > 0.0f;
  if (arrived || stuck) {
    // The callback is taken out and the state cleared first, so onEnd can start another
    // ScrollToCell without losing it.
    auto done = std::move(scrollEnd_);
    CancelScrollTo();
    if (done) done();
  }
}

}  // namespace Engine
