// Gives a button the click sound: put on an object with a Button, it asks the game's
// sound player for the click on every tap. Main thread only.
#pragma once

#include "engine/Action.h"
#include "engine/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Dev::Klondike {

class ButtonSound : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ButtonSound>(); }

  static void clickSound();
  // Puts one on every button of the tree that has none yet.
  static void AddToEveryButton(Engine::GameObject& root);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Action<>::Id listener = 0;
};

}  // namespace Dev::Klondike
