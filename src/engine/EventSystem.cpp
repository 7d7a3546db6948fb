#include "EventSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "CanvasGroup.h"
#include "GameObject.h"
#include "Graphic.h"
#include "PointerHandlers.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

namespace {

template <class Handler>
Handler* HandlerOn(const GameObject& object, std::size_t& cursor) {
  const auto& components = object.components();
  for (; cursor < components.size(); ++cursor) {
    auto* behaviour = dynamic_cast<Behaviour*>(components[cursor].get());
    if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(behaviour)) {
      ++cursor;
      return handler;
    }
  }
  return nullptr;
}

// Nearest object from start upwards with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o != nullptr; o = o->parent()) {
    std::size_t cursor = 0;
    if (HandlerOn<Handler>(*o, cursor) != nullptr) return o;
  }
  return nullptr;
}

// Every enabled handler of this kind on the object; a handler may destroy or disable others.
template <class Handler, class Call>
void Execute(GameObject* object, Call&& call) {
  if (object == nullptr) return;
  WeakRef<GameObject> guard(object);
  std::size_t cursor = 0;
  while (GameObject* o = guard.Get()) {
    Handler* handler = HandlerOn<Handler>(*o, cursor);
    if (handler == nullptr) return;
    call(*handler);
  }
}

bool PassesFilters(const GameObject& target, Vector2 point) {
  for (const GameObject* o = &target; o != nullptr; o = o->parent()) {
    for (const auto& component : o->components()) {
      const auto* filter = dynamic_cast<const ITouchFilter*>(component.get());
      if (filter == nullptr) continue;
      const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
      if (behaviour != nullptr && !behaviour->enabled()) continue;
      if (!filter->IsRaycastLocationValid(point)) return false;
    }
  }
  return true;
}

// Reverse drawing order: later children (and their subtrees) are on top of their parent.
GameObject* HitTest(GameObject& object, Vector2 point, bool blocked) {
  if (!object.activeInHierarchy()) return nullptr;
  const Graphic* graphic = nullptr;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (c->HasTrait(ComponentTrait::CanvasGroup)) {
      const auto* group = static_cast<const CanvasGroup*>(c);
      if (group->enabled()) {
        blocked = group->ignoreParentGroups ? !group->blocksRaycasts
                                            : (blocked || !group->blocksRaycasts);
      }
    } else if (c->HasTrait(ComponentTrait::Mask)) {
      if (static_cast<const RectMask2D*>(c)->enabled() &&
          !object.rectTransform().ContainsScreenPoint(point)) {
        return nullptr;
      }
    } else if (c->HasTrait(ComponentTrait::Graphic) && graphic == nullptr) {
      graphic = static_cast<const Graphic*>(c);
    }
  }
  for (std::size_t i = object.childCount(); i-- > 0;) {
    if (GameObject* hit = HitTest(*object.GetChild(i), point, blocked)) return hit;
  }
  if (blocked || graphic == nullptr || !graphic->raycastTarget() || !graphic->enabled())
    return nullptr;
  if (!object.rectTransform().ContainsScreenPoint(point)) return nullptr;
  return PassesFilters(object, point) ? &object : nullptr;
}

}  // namespace

void EventSystem::PointerDown(int pointerId, Vector2 p) {
  queue_.push_back({InputKind::Down, pointerId, p});
}
void EventSystem::PointerMove(int pointerId, Vector2 p) {
  queue_.push_back({InputKind::Move, pointerId, p});
}
void EventSystem::PointerUp(int pointerId, Vector2 p) {
  queue_.push_back({InputKind::Up, pointerId, p});
}
void EventSystem::PointerCancel(int pointerId) {
  queue_.push_back({InputKind::Cancel, pointerId, {}});
}
void EventSystem::PressBack() { queue_.push_back({InputKind::Back, 0, {}}); }

void EventSystem::PressKey(KeyPress press) { queue_.push_back({InputKind::Key, 0, {}, press}); }

void EventSystem::Tap(Vector2 p, int pointerId) {
  PointerDown(pointerId, p);
  PointerUp(pointerId, p);
}

void EventSystem::TapCenterOf(const GameObject& object, int pointerId) {
  Tap(object.rectTransform().worldCenter(), pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(pointerId, from);
  const int count = std::max(1, steps);
  for (int i = 1; i <= count; ++i) {
    PointerMove(pointerId,
                Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(count)));
  }
  PointerUp(pointerId, to);
}

GameObject* EventSystem::Raycast(Vector2 point) const {
  const auto& canvases = world_.rootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (GameObject* hit = HitTest(*(*it)->gameObject(), point, false)) return hit;
  }
  return nullptr;
}

EventSystem::Finger* EventSystem::FindFinger(int pointerId) {
  for (auto& finger : fingers_) {
    if (finger.pointerId == pointerId) return &finger;
  }
  return nullptr;
}

PointerEventData EventSystem::MakeData(const Finger& finger, GameObject* current) const {
  PointerEventData data;
  data.pointerId = finger.pointerId;
  data.position = finger.position;
  data.delta = finger.delta;
  data.pressPosition = finger.pressPosition;
  data.pointerCurrentRaycast = current;
  data.pointerPress = finger.press.Get();
  data.pointerDrag = finger.drag.Get();
  data.dragging = finger.dragging;
  data.eligibleForClick = finger.eligibleForClick;
  data.useDragThreshold = finger.useDragThreshold;
  return data;
}

void EventSystem::Process() {
  backPressed_ = false;
  processing_.swap(queue_);  // handlers may inject more: they wait for the next frame
  for (const InputEvent& event : processing_) {
    if (event.kind == InputKind::Down || event.kind == InputKind::Back ||
        event.kind == InputKind::Key)
      onPlayerInput.Invoke();
    if (event.kind == InputKind::Back) {
      backPressed_ = true;
      onBackKey.Invoke();
      continue;
    }
    if (event.kind == InputKind::Key) {
      onKey.Invoke(event.keyPress);
      continue;
    }
    if (!enabled) continue;
    switch (event.kind) {
      case InputKind::Down:
        HandleDown(event.pointerId, event.position);
        break;
      case InputKind::Move:
        if (Finger* finger = FindFinger(event.pointerId)) HandleMove(*finger, event.position);
        break;
      case InputKind::Up:
        HandleUp(event.pointerId, event.position, false);
        break;
      case InputKind::Cancel:
        HandleUp(event.pointerId, {}, true);
        break;
      case InputKind::Back:
      case InputKind::Key:
        break;
    }
  }
  processing_.clear();
}

void EventSystem::HandleDown(int pointerId, Vector2 position) {
  if (FindFinger(pointerId) != nullptr) return;  // already down: a lost release, ignore
  fingers_.push_back({});
  Finger finger;
  finger.pointerId = pointerId;
  finger.position = position;
  finger.pressPosition = position;
  finger.eligibleForClick = true;
  GameObject* hit = Raycast(position);
  finger.rawPress = hit;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  GameObject* drag = FindHandler<IDragHandler>(hit);
  finger.press = down != nullptr ? down : click;
  finger.click = click;
  finger.drag = drag;
  fingers_.back() = finger;  // counted in touchCount before any handler runs
  PointerEventData data = MakeData(finger, hit);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  if (Finger* stored = FindFinger(pointerId)) stored->useDragThreshold = data.useDragThreshold;
}

void EventSystem::HandleMove(Finger& fingerRef, Vector2 position) {
  const int pointerId = fingerRef.pointerId;
  fingerRef.delta = position - fingerRef.position;
  fingerRef.position = position;
  Finger finger = fingerRef;  // handlers may inject or end fingers
  GameObject* drag = finger.drag.Get();
  if (drag == nullptr) return;
  if (!finger.dragging) {
    const float threshold = finger.useDragThreshold ? dragThreshold_ : 0.0f;
    if ((position - finger.pressPosition).SqrLength() < threshold * threshold) return;
    finger.dragging = true;
    PointerEventData data = MakeData(finger, nullptr);
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    GameObject* press = finger.press.Get();
    if (press != nullptr && press != finger.drag.Get()) {
      // The drag went to someone else (a scroll view): the press is cancelled.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      finger.press.Reset();
      finger.eligibleForClick = false;
    }
  }
  if (Finger* stored = FindFinger(pointerId)) *stored = finger;
  PointerEventData data = MakeData(finger, nullptr);
  Execute<IDragHandler>(finger.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleUp(int pointerId, Vector2 position, bool cancelled) {
  Finger* stored = FindFinger(pointerId);
  if (stored == nullptr) return;
  if (!cancelled && position != stored->position) HandleMove(*stored, position);
  stored = FindFinger(pointerId);
  if (stored == nullptr) return;
  Finger finger = *stored;
  std::erase_if(fingers_, [pointerId](const Finger& f) { return f.pointerId == pointerId; });
  GameObject* hit = cancelled ? nullptr : Raycast(finger.position);
  PointerEventData data = MakeData(finger, hit);
  Execute<IPointerUpHandler>(finger.press.Get(),
                             [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHere = FindHandler<IPointerClickHandler>(hit);
  GameObject* click = finger.click.Get();
  if (!cancelled && click != nullptr && click == clickHere && finger.eligibleForClick) {
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (finger.dragging) {
    Execute<IEndDragHandler>(finger.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

}  // namespace Engine
