// The rectangle and placement of every GameObject, in the parent's rectangle: anchors,
// pivot, anchored position, size delta (and the equivalent offsets), local scale and z
// rotation. World space is screen pixels (origin lower-left, y up) for the overlay canvases
// this game uses, so "world" and "screen" points coincide. Caches its local-to-world map
// and refreshes it lazily when it or an ancestor changed. Main thread only.
#pragma once

#include <array>

#include "Affine2D.h"
#include "Component.h"
#include "Rect.h"
#include "Vector2.h"
#include "Vector3.h"

namespace Engine {

enum class Axis : int {
  Horizontal = 0,
  Vertical = 1,
};

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);
  std::unique_ptr<Component> Clone() const override { return ClonedAs<RectTransform>(); }
  void CopyValuesFrom(const RectTransform& other);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector3 localScale() const { return localScale_; }
  float localRotationZ() const { return rotationZ_; }  // degrees, counter-clockwise
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetLocalScale(Vector3 v);
  void SetLocalRotationZ(float degrees);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle exactly this size along the axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Pivot position in the parent's space (z carried along, not used for drawing).
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  // Pivot position in world (= screen) space.
  Vector2 position() const;
  void SetPosition(Vector2 worldPoint);

  // Rectangle in own local space (pivot at the origin) and its size.
  Rect rect() const;
  Vector2 size() const;
  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners (= screen rectangle).
  Rect worldRect() const;
  Vector2 worldCenter() const;

  const Affine2D& localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 localPoint) const { return localToWorld().Apply(localPoint); }
  Vector2 InverseTransformPoint(Vector2 worldPoint) const {
    return worldToLocal().Apply(worldPoint);
  }
  // Screen point to this rectangle's local space; false when the map is degenerate.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // Sibling order is drawing order.
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(std::size_t index);
  std::size_t GetSiblingIndex() const;
  RectTransform* parent() const;

 private:
  friend class GameObject;
  void MarkDirty();
  void Refresh() const;
  Vector2 ParentSize() const;
  Vector2 ParentPivot() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  float rotationZ_ = 0.0f;
  float localZ_ = 0.0f;

  mutable bool dirty_ = true;
  mutable Affine2D localToWorld_{};
  mutable Vector2 size_{};
  mutable Vector2 localPosition_{};
};

}  // namespace Engine
