/*
 * Registers the canvas with its world while enabled and fits a root object's rectangle to the
 * screen. Refresh does the fitting, on enabling and again whenever the screen size or scale
 * changes; a canvas on a child object is left to its own layout.
 */
#include "Canvas.h"

#include "CanvasScaler.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

void Canvas::OnEnable() {
  world().RegisterCanvas(*this);
  // No real screen has a negative size, so this forces the Refresh below past its unchanged test.
  appliedScreen_ = {-1.0f, -1.0f};
  Refresh(world().screenSize());
}

void Canvas::OnDisable() { world().UnregisterCanvas(*this); }

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (gameObject() != nullptr) world().NotifyHierarchyChanged();
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject() != nullptr ? gameObject()->parent() : nullptr;
  return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top, so the outermost canvas wins over those between.
  for (const GameObject* o = gameObject() != nullptr ? gameObject()->parent() : nullptr;
       o != nullptr; o = o->parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

float Canvas::scaleFactor() const {
  if (isRootCanvas()) return scaleFactor_;
  return rootCanvas()->scaleFactor_;
}

void Canvas::Refresh(Vector2 screenSize) {
  GameObject* object = gameObject();
  if (object == nullptr || object->parent() != nullptr)
    return;  // only a root object spans the screen
  const auto* scaler = object->GetComponent<CanvasScaler>();
  const float scale = scaler != nullptr ? scaler->ScaleFactorFor(screenSize) : 1.0f;
  if (screenSize == appliedScreen_ && scale == scaleFactor_) return;
  appliedScreen_ = screenSize;
  scaleFactor_ = scale > 0.0f ? scale : 1.0f;
  RectTransform& rect = object->rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  // A 2160 x 3840 screen at scale 2 gives a size of 1080 x 1920, centred at (1080, 1920); the
  // local scale of 2 then fills the screen.
  rect.SetSizeDelta(screenSize / scaleFactor_);
  rect.SetAnchoredPosition(screenSize * 0.5f);
  rect.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
}

}  // namespace Engine
