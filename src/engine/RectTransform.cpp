/*
 * Turns anchors, pivot, offsets, scale and rotation into a rectangle and a local-to-world map.
 * Setters store a changed value and call MarkDirty; getters such as size, localPosition and
 * localToWorld go through Refresh, which recomputes the cached results from the parent's size and
 * map, so a read may climb the tree to the first up-to-date ancestor. The offset, size and
 * position setters invert that layout sum: they solve for sizeDelta_ or anchoredPosition_ rather
 * than storing their argument.
 */
#include "RectTransform.h"

#include <algorithm>

#include "GameObject.h"

namespace Engine {

// The caches are left out: dirty_ starts true by its default, so the copy computes its own values
// on first read. A new stored field has to be added here and in CopyValuesFrom.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      localScale_(other.localScale_),
      rotationZ_(other.rotationZ_),
      localZ_(other.localZ_) {}

void RectTransform::CopyValuesFrom(const RectTransform& other) {
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  anchoredPosition_ = other.anchoredPosition_;
  sizeDelta_ = other.sizeDelta_;
  localScale_ = other.localScale_;
  rotationZ_ = other.rotationZ_;
  localZ_ = other.localZ_;
  MarkDirty();
}

// Without an owner there are no children to tell, so the own flag is enough; otherwise the owner
// does the marking, since the cached values of child rectangles are built from this one's.
void RectTransform::MarkDirty() {
  if (gameObject() == nullptr) {
    dirty_ = true;
    return;
  }
  gameObject()->MarkTransformDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  MarkDirty();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  MarkDirty();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  MarkDirty();
}
void RectTransform::SetPivot(Vector2 v) {
  if (pivot_ == v) return;
  pivot_ = v;
  MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  MarkDirty();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  MarkDirty();
}
void RectTransform::SetLocalScale(Vector3 v) {
  if (localScale_ == v) return;
  localScale_ = v;
  MarkDirty();
}
void RectTransform::SetLocalRotationZ(float degrees) {
  if (rotationZ_ == degrees) return;
  rotationZ_ = degrees;
  MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

// Moves the lower-left corner while the upper-right one stays. With size 100, pivot 0.5 and
// position 0 the offsets are -50 and 50; setting -30 gives change 20, size 80 and position 10, so
// the offsets become 10 - 40 = -30 and 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 change = v - offsetMin();
  if (change == Vector2{}) return;
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2::Scale(change, Vector2{1.0f, 1.0f} - pivot_);
  MarkDirty();
}

// The mirror case: the shift follows the pivot, so offsetMin keeps its value.
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 change = v - offsetMax();
  if (change == Vector2{}) return;
  sizeDelta_ += change;
  anchoredPosition_ += Vector2::Scale(change, pivot_);
  MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentSize();
  const Vector2 before = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Solves the size sum in Refresh for the delta: in a parent 400 wide with anchors 0 and 1, a
    // size of 300 stores 300 - 400 = -100.
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  if (sizeDelta_ != before) MarkDirty();
}

RectTransform* RectTransform::parent() const {
  const GameObject* object = gameObject();
  if (object == nullptr || object->parent() == nullptr) return nullptr;
  return &object->parent()->rectTransform();
}

// A root has no parent rectangle: anchors then refer to a zero-sized rectangle at the origin.
Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = parent();
  return p != nullptr ? p->size() : Vector2{};
}

Vector2 RectTransform::ParentPivot() const {
  const RectTransform* p = parent();
  return p != nullptr ? p->pivot_ : Vector2{};
}

// Where the anchored position is measured from, in the parent's local space.
Vector2 RectTransform::AnchorReference() const {
  const Vector2 parentSize = ParentSize();
  const Vector2 parentMin = -Vector2::Scale(ParentPivot(), parentSize);
  // Stretched anchors are blended by the pivot: anchors 0.25 and 0.75 with pivot 0.5 give 0.5,
  // which in a parent 400 wide with a centred pivot lies at -200 + 200 = 0.
  const Vector2 anchorAtPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentMin + Vector2::Scale(anchorAtPivot, parentSize);
}

void RectTransform::Refresh() const {
  if (!dirty_) return;
  const RectTransform* p = parent();
  const Vector2 parentSize = p != nullptr ? p->size() : Vector2{};
  size_ = Vector2::Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
  localPosition_ = AnchorReference() + anchoredPosition_;
  const Affine2D local = Affine2D::TRS(localPosition_, rotationZ_, {localScale_.x, localScale_.y});
  localToWorld_ = p != nullptr ? p->localToWorld() * local : local;
  dirty_ = false;
}

Vector2 RectTransform::size() const {
  Refresh();
  return size_;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector3 RectTransform::localPosition() const {
  Refresh();
  return {localPosition_.x, localPosition_.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // Works while this rectangle is dirty, because the reference depends on the parent and the
  // stored anchors and pivot, not on the own caches.
  const Vector2 anchored = p.XY() - AnchorReference();
  if (anchored == anchoredPosition_ && localZ_ == p.z) return;
  anchoredPosition_ = anchored;
  localZ_ = p.z;
  MarkDirty();
}

// The reference points at the cache, so a later refresh changes what the caller sees; copy it to
// keep a value.
const Affine2D& RectTransform::localToWorld() const {
  Refresh();
  return localToWorld_;
}

Vector2 RectTransform::position() const { return localToWorld().Apply({}); }

void RectTransform::SetPosition(Vector2 worldPoint) {
  const RectTransform* p = parent();
  const Vector2 inParent = p != nullptr ? p->InverseTransformPoint(worldPoint) : worldPoint;
  SetLocalPosition({inParent.x, inParent.y, localZ_});
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Affine2D& m = localToWorld();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::worldRect() const {
  const auto corners = GetWorldCorners();
  Vector2 min = corners[0];
  Vector2 max = corners[0];
  for (const Vector2& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  return Rect::FromMinMax(min, max);
}

Vector2 RectTransform::worldCenter() const { return localToWorld().Apply(rect().Center()); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  const Affine2D& m = localToWorld();
  // A zero scale flattens the map, which then has no inverse; localPoint is left untouched.
  if (m.Determinant() == 0.0f) return false;
  localPoint = m.Inverse().Apply(screenPoint);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  // Tests in local space, so a rotated rectangle is hit by its true shape and not by its bounds.
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::SetAsLastSibling() {
  if (gameObject()) gameObject()->SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
  if (gameObject()) gameObject()->SetAsFirstSibling();
}
void RectTransform::SetSiblingIndex(std::size_t index) {
  if (gameObject()) gameObject()->SetSiblingIndex(index);
}
std::size_t RectTransform::GetSiblingIndex() const {
  return gameObject() ? gameObject()->GetSiblingIndex() : 0;
}

}  // namespace Engine
