/*
 * Stretches an invisible image over its parent and turns its raycast flag on or off as
 * touch-blocking events arrive.
 */
#include "EatRaycasterView.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace Events = Zara::Dev::Framework;

EatRaycasterView& EatRaycasterView::Create(Engine::World& world, Engine::GameObject& parent) {
  Engine::GameObject* object = world.CreateObject("EatRaycaster", &parent);
  Engine::RectTransform& rect = object->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  auto* image = object->AddComponent<Engine::Image>();
  image->SetColor({0, 0, 0, 0});
  // Touches pass through until the first event asks for blocking.
  image->SetRaycastTarget(false);
  return *object->AddComponent<EatRaycasterView>();
}

void EatRaycasterView::Awake() {
  // A blocker assigned beforehand is kept. It is settled before the listener is added, so the
  // first event already finds it.
  if (!blocker) blocker = gameObject()->GetComponent<Engine::Image>();
  Events::EventBusEx::Instance().AddListener(
      Events::Listener<Events::EatRaycasterEvt>(this, &EatRaycasterView::OnEat));
}

void EatRaycasterView::OnDestroy() {
  // Built from the same object and method as in Awake, so that it names the same registration;
  // left in place, it would point at a destroyed view.
  Events::EventBusEx::Instance().RemoveListener(
      Events::Listener<Events::EatRaycasterEvt>(this, &EatRaycasterView::OnEat));
}

void EatRaycasterView::OnEat(const Events::EatRaycasterEvt& evt) {
  if (blocker) blocker->SetRaycastTarget(evt.eat);
}

}  // namespace Dev::Klondike
