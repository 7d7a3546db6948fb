// A button with two states: its picture (and an optional label per state) shows the state,
// a tap flips it, and onToggle hears every change with whether the player made it. A group
// keeps at most one of its toggles on when the owner asks it to. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "GameBehaviour.h"

namespace Engine {
class Button;
struct Sprite;
}  // namespace Engine

namespace Dev::Klondike::UI {

class GameToggle : public GameBehaviour {
 public:
  static constexpr const char* check_sprite = "ui/toggle_on.png";
  static constexpr const char* uncheck_sprite = "ui/toggle_off.png";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameToggle>(); }

  // A toggle on that object with the interface kit's pictures of that pair ("toggle",
  // "radio"); none when the object has no button.
  static GameToggle* AddTo(Engine::GameObject* object, const char* pictures = "toggle");

  std::shared_ptr<const Engine::Sprite> checkSprite;
  std::shared_ptr<const Engine::Sprite> uncheckSprite;
  Engine::GameObject* checkTxt = nullptr;    // shown only while on
  Engine::GameObject* uncheckTxt = nullptr;  // shown only while off
  bool check = false;
  std::function<void(bool check, bool fromUser)> onToggle;

  // Stores the state and redraws; a change calls onToggle.
  virtual void SetCheck(bool value, bool fromUser);
  void Toggle(bool fromUser) { SetCheck(!check, fromUser); }
  bool ToggleEnable() const { return toggleEnable; }
  void SetToggleEnable(bool enable);

 protected:
  // Set-up: a tap flips the state, as the player's change.
  void Awake() override;
  void OnEnable() override { Redraw(); }

 private:
  void Redraw();

  Engine::Button* button = nullptr;
  bool toggleEnable = true;
};

class GameToggleGroup {
 public:
  // Ignored when the toggle is already in the group.
  void AddToggle(GameToggle* toggle);
  const std::vector<GameToggle*>& GetToggles() const { return toggles; }
  // Turns off every other toggle of the group that is on; the given one is not touched.
  void SetCheckToggle(const GameToggle* toggle, bool fromUser);

 private:
  std::vector<GameToggle*> toggles;
};

}  // namespace Dev::Klondike::UI
