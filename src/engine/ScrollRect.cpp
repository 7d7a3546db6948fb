/*
 * Moves content under a viewport by drag, by coasting or by a normalized position. All three go
 * through MoveContent, which applies the delta, asks BoundsCorrection how far the result is out of
 * bounds, corrects it and reports the position. OnDrag also estimates a velocity, which LateUpdate
 * uses up once the drag has ended.
 */
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

namespace {
constexpr float stopSpeed = 1.0f;  // units per second below which coasting ends
}

// References to content and viewport are bound by the owner after copying.
std::unique_ptr<Component> ScrollRect::Clone() const {
  auto copy = std::make_unique<ScrollRect>();
  copy->SetEnabled(enabled());
  copy->horizontal = horizontal;
  copy->vertical = vertical;
  copy->inertia = inertia;
  copy->decelerationRate = decelerationRate;
  return copy;
}

RectTransform& ScrollRect::viewRect() const {
  return viewport != nullptr ? *viewport : rectTransform();
}

// A press stops coasting content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData&) {
  if (content == nullptr) return;
  dragging_ = true;
  velocity_ = {};
  OnUserDragStarted();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || content == nullptr) return;
  // Screen pixels to viewport units.
  Vector2 delta = viewRect().worldToLocal().ApplyVector(data.delta);
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  MoveContent(delta);
  const float dt = world().clock().unscaledDeltaTime();
  // Smooths the speed so that one uneven frame does not decide the coasting: at dt 0.02 the new
  // sample weighs 0.2, and from 0.1 s on it replaces the old value.
  if (dt > 0.0f) velocity_ = Vector2::Lerp(velocity_, delta / dt, std::min(1.0f, dt * 10.0f));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (dragging_ || content == nullptr) return;
  const float dt = world().clock().unscaledDeltaTime();
  if (!inertia || dt <= 0.0f || velocity_.SqrLength() < stopSpeed * stopSpeed) {
    velocity_ = {};
    return;
  }
  // The power makes the decay independent of frame rate: two frames of 0.5 s slow the content as
  // much as one of 1 s.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  MoveContent(velocity_ * dt);
}

void ScrollRect::MoveContent(Vector2 delta) {
  if (content == nullptr) return;
  content->SetAnchoredPosition(content->anchoredPosition() + delta);
  // Measured after the tentative move, since the correction depends on where the content now lies.
  // An axis that hit a bound loses its speed, so coasting does not keep pushing against it.
  const Vector2 correction = BoundsCorrection();
  if (correction.x != 0.0f) velocity_.x = 0.0f;
  if (correction.y != 0.0f) velocity_.y = 0.0f;
  content->SetAnchoredPosition(content->anchoredPosition() + correction);
  onValueChanged.Invoke(content->anchoredPosition());
}

// Content smaller than the view sticks to the view's top (and left); larger content must
// cover the view on both sides.
Vector2 ScrollRect::BoundsCorrection() const {
  const RectTransform& view = viewRect();
  const Affine2D toView = view.worldToLocal() * content->localToWorld();
  const Rect c = content->rect();
  const Vector2 a = toView.Apply(c.Min());
  const Vector2 b = toView.Apply(c.Max());
  // A mirrored or rotated transform can swap the corners, so minimum and maximum are taken again
  // in view space.
  const Vector2 cMin{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Vector2 cMax{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Rect v = view.rect();
  Vector2 fix{};
  if (cMax.x - cMin.x <= v.width) {
    fix.x = v.x - cMin.x;
  } else if (cMin.x > v.x) {
    fix.x = v.x - cMin.x;
  } else if (cMax.x < v.x + v.width) {
    fix.x = v.x + v.width - cMax.x;
  }
  if (cMax.y - cMin.y <= v.height) {
    fix.y = v.y + v.height - cMax.y;
  } else if (cMax.y < v.y + v.height) {
    // With a view from 0 to 100, content from -250 to 50 leaves a gap at the top and moves up by
    // 50; content from 20 to 320 moves down by 20.
    fix.y = v.y + v.height - cMax.y;
  } else if (cMin.y > v.y) {
    fix.y = v.y - cMin.y;
  }
  if (!horizontal) fix.x = 0.0f;
  if (!vertical) fix.y = 0.0f;
  return fix;
}

float ScrollRect::verticalNormalizedPosition() const {
  if (content == nullptr) return 0.0f;
  const float range = content->size().y - viewRect().size().y;
  // Content that fits has nothing to scroll and counts as being at the top.
  if (range <= 0.0f) return 1.0f;
  const RectTransform& view = viewRect();
  const Affine2D toView = view.worldToLocal() * content->localToWorld();
  const float bottom = toView.Apply(content->rect().Min()).y;
  // With a view 100 high and content 300 high, the range is 200; a content bottom 50 below the
  // view's gives 0.25.
  return std::clamp((view.rect().y - bottom) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  if (content == nullptr) return;
  const float now = verticalNormalizedPosition();
  const float range = content->size().y - viewRect().size().y;
  if (range <= 0.0f) return;
  // Going towards the bottom moves the content up: from 1 to 0.25 over a range of 200 is +150.
  MoveContent({0.0f, (now - std::clamp(value, 0.0f, 1.0f)) * range});
}

}  // namespace Engine
