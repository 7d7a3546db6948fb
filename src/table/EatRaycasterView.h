// A layer over the whole screen that swallows every touch while the deal, the automatic
// completion or the win runs. A switch, not a counter: the latest event decides. Listens
// for the touch-blocking event from its creation to its destruction. Main thread only.
#pragma once

#include "EasyBehaviour.h"
#include "GameEvents.h"
#include "engine/Image.h"

namespace Dev::Klondike {

class EatRaycasterView : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<EatRaycasterView>(); }

  Engine::Image* blocker = nullptr;

  // A transparent layer stretched over parent, drawn above its earlier children.
  static EatRaycasterView& Create(Engine::World& world, Engine::GameObject& parent);
  bool IsEating() const { return blocker && blocker->raycastTarget(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEat(const Zara::Dev::Framework::EatRaycasterEvt& evt);
};

}  // namespace Dev::Klondike
