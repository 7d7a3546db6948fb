// Keyboard play on the table: a visible focus that the arrow keys move between the piles
// (by where they lie, so it works in portrait, landscape and for either hand), and up and
// down a column's face-up run; Enter or Space picks up the focused card or run and puts it
// on the focused pile, or taps it when put back where it was (it goes where a tap sends
// it). Every move is a tap or a drag sent through the event system, so it takes the path
// a touch takes; nothing is sent while the table is busy or covered. Lives on the card
// panel beside the table controller. Main thread only.
#pragma once

#include "EasyBehaviour.h"
#include "PlayGameScene.h"
#include "engine/FocusFrame.h"
#include "engine/KeyPress.h"

namespace Dev::Klondike {

class TableKeyboard : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<TableKeyboard>(); }

  PlayGameScene* table = nullptr;

  // The table is at rest and nothing covers it: a key may reach its cards.
  bool TakesKeys() const;
  // An arrow moves the focus (the first one only shows it); false when the table takes no
  // keys now.
  bool Move(Engine::Key arrow);
  // Enter or Space; false when the table takes no keys now or the focus holds nothing to do.
  bool Activate();
  // Puts down the card picked up, where it was.
  void CancelPick();
  // Hides the focus (the player went back to the mouse, or left the table).
  void Hide();

  ParentType FocusedPile() const { return focus; }
  // How many face-up cards above the focused one are taken with it (0: the top card).
  int Depth() const { return depth; }
  const Card* Picked() const { return picked; }
  bool IsShown() const { return shown; }

 protected:
  void LateUpdate() override;

 private:
  const Pile* Focused() const;
  const Card* FocusedCard() const;
  Engine::Vector3 PlaceOf(ParentType type) const;
  ParentType Neighbour(Engine::Key arrow) const;
  bool MoveInRun(Engine::Key arrow);
  void Pick(const Card& card);
  void Frame();

  ParentType focus = ParentType::Stock;
  int depth = 0;
  const Card* picked = nullptr;
  const Pile* pickedFrom = nullptr;
  bool shown = false;
  Engine::GameObject* marker = nullptr;  // the focused pile's extent, framed
};

}  // namespace Dev::Klondike
