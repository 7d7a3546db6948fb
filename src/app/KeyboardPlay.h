// The keys of the desktop game: on the table the arrows move the focus over the piles and
// Enter or Space pick up and put down (elsewhere the arrows walk the buttons); Tab and
// Shift+Tab walk the buttons of the top dialog or screen and Enter or Space press the one
// with the focus; Ctrl+Z undo, H hint, W wand, S shuffle, A automatic completion. Each key
// acts through a tap where a finger would, so a covered or blocked control takes none.
// Escape first puts back a card picked up on the table (the focus stays), and only
// otherwise is the back key. On the main canvas; main thread only.
#pragma once

#include <memory>

#include "CanvasController.h"
#include "GameBehaviour.h"
#include "engine/ButtonFocus.h"
#include "engine/KeyPress.h"

namespace Dev::Klondike {

class TableKeyboard;

class KeyboardPlay : public GameBehaviour {
 public:
  // A copy starts unwired.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<KeyboardPlay>();
  }

  CanvasController* canvas = nullptr;

  void OnKey(const Engine::KeyPress& press);
  void OnBack();
  const Engine::ButtonFocus* Buttons() const { return buttons.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The table's keys while the play screen shows; none elsewhere.
  TableKeyboard* Table() const;
  bool Shortcut(const Engine::KeyPress& press);
  bool Arrow(Engine::Key arrow);

  std::unique_ptr<Engine::ButtonFocus> buttons;
  Engine::Action<const Engine::KeyPress&>::Id listener = 0;
  Engine::Action<>::Id backListener = 0;
};

}  // namespace Dev::Klondike
