// The gestures a finger makes on the table, sent through the event system so that scripts
// and the keyboard reach the cards exactly as a touch does (blocked where a touch would
// be): a tap near the top of a card or place, a drag of a card (and those above it) onto a
// pile. Main thread only; the gestures arrive with the next frame.
#pragma once

#include "CardStatus.h"

namespace Engine {
class EventSystem;
class RectTransform;
}  // namespace Engine

namespace Dev::Klondike {

class GameCard;
class PlayGameScene;

struct TableGestures {
  // Room between a tap and the top edge of a card: inside the strip a covered card shows.
  static constexpr float tap_from_top = 12;

  // Where a card dropped on the pile lands: its top card, or its frame when it is empty;
  // none for the waste and the stock.
  static Engine::RectTransform* DropPlace(const PlayGameScene& table, ParentType type);
  static void TapNear(Engine::EventSystem& input, const Engine::RectTransform& place,
                      float fromTop = tap_from_top);
  // Drags the card by its top strip so that it comes to lie over the pile's drop place;
  // false (nothing sent) when the pile has none.
  static bool DragOnto(Engine::EventSystem& input, const PlayGameScene& table, const GameCard& card,
                       ParentType type);
};

}  // namespace Dev::Klondike
