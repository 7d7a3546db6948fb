/*
 * Two tweens share the work of keeping a pin over one map item: the idle tween moves the picture
 * inside the object, and the jump tween moves the object itself. SetTarget places the pin at once,
 * while JumpTo flies it over and goes back to bobbing and following on landing. During the flight
 * playingJumpTween makes LateUpdate leave the position to the jump.
 */
#include "LevelPointerView.h"

#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

LevelPointerView& LevelPointerView::Create(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::GameObject* object = parent.world().CreateObject("LevelPointer", &parent);
  auto* view = object->AddComponent<LevelPointerView>();
  view->rtf = &object->rectTransform();
  Engine::GameObject* picture = parent.world().CreateObject("pointerImg", object);
  // The pin stands on the item's top edge.
  picture->rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
  picture->rectTransform().SetPivot({0.5f, 0});
  picture->rectTransform().SetSizeDelta({105, 140});
  view->pointerRtf = &picture->rectTransform();
  view->pointerImg = picture->AddComponent<Engine::Image>();
  view->pointerImg->SetSprite(skin.pointer);
  view->pointerImg->SetRaycastTarget(false);
  object->SetActive(false);
  return *view;
}

void LevelPointerView::SetTarget(BaseMapItem* item) {
  if (item == targetItem) return;
  targetItem = item;
  if (!item) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  // Taking the item's size puts the object's top edge, where the picture is anchored, on the
  // item's top edge.
  rtf->SetSizeDelta(item->rtf->size());
  Follow();
  StartIdle();
}

void LevelPointerView::StartIdle() {
  if (normalTween.IsPlaying()) return;
  // Each bob starts from 0, so the yoyo runs between 0 and 20 and does not drift upwards after
  // repeated stops.
  pointerRtf->SetAnchoredPosition({0, 0});
  normalTween = Engine::TweenAnchorPosY(*pointerRtf, bob_height, bob_duration)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetEase(Engine::Ease::InOutQuad);
}

void LevelPointerView::StopIdle() {
  normalTween.Kill();
  pointerRtf->SetAnchoredPosition({0, 0});
}

// The control point sits rise above the midpoint, which lifts the curve itself by half of that:
// with a rise of 100 it passes 50 above the midpoint at t = 0.5. The start is left out, and the
// last point, at t = 1, is exactly end.
std::vector<Engine::Vector3> LevelPointerView::ArcPoints(Engine::Vector2 start, Engine::Vector2 end,
                                                         float rise, int segments) {
  const Engine::Vector2 control = (start + end) * 0.5f + Engine::Vector2{0, rise};
  std::vector<Engine::Vector3> points;
  for (int i = 1; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float u = 1.0f - t;
    const Engine::Vector2 p = start * (u * u) + control * (2 * u * t) + end * (t * t);
    points.push_back({p.x, p.y, 0});
  }
  return points;
}

// With no item the current target stays and onComplete runs at once, so a sequence waiting on the
// jump still goes on.
void LevelPointerView::JumpTo(BaseMapItem* item, float delay, std::function<void()> onComplete) {
  if (!item) {
    SafeInvoke(onComplete);
    return;
  }
  playingJumpTween = true;
  StopIdle();
  targetItem = item;
  gameObject()->SetActive(true);
  rtf->SetSizeDelta(item->rtf->size());
  const Engine::RectTransform* parent = rtf->parent();
  const Engine::Vector3 from = rtf->localPosition();
  const Engine::Vector2 start{from.x, from.y};
  // Item and pointer have different parents, so the item's centre goes through world space into
  // the pointer's parent. It is read once, before the delay; a scroll during the flight is made up
  // by Follow after landing.
  const Engine::Vector2 end = parent->InverseTransformPoint(item->rtf->worldCenter());
  jumpTween.Kill();
  jumpTween =
      Engine::TweenLocalPath(*rtf, ArcPoints(start, end, jump_rise, jump_segments), jump_duration)
          .SetDelay(delay)
          .OnComplete([this, onComplete = std::move(onComplete)] {
            // Cleared before the callback, so that IsJumping is already false for whatever
            // onComplete starts.
            playingJumpTween = false;
            StartIdle();
            SafeInvoke(onComplete);
          });
}

void LevelPointerView::Follow() {
  if (!targetItem || !rtf->parent()) return;
  const Engine::Vector2 at = rtf->parent()->InverseTransformPoint(targetItem->rtf->worldCenter());
  rtf->SetLocalPosition({at.x, at.y, 0});
}

void LevelPointerView::LateUpdate() {
  if (!playingJumpTween) Follow();
}

}  // namespace Dev::Klondike::UI
