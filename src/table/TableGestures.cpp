/*
 * Turns the world rectangles of cards and piles into points for taps and drags; whether a move is
 * allowed is not decided here.
 */
#include "TableGestures.h"

#include "GameCard.h"
#include "PlayGameScene.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike {

Engine::RectTransform* TableGestures::DropPlace(const PlayGameScene& table, ParentType type) {
  const Pile* pile = table.klondikeGame ? table.klondikeGame->TypeToParent(type) : nullptr;
  if (!pile) return nullptr;
  // A pile with cards gives its top card, whatever its type; the frames below serve empty
  // foundations and columns.
  if (const Card* top = pile->Top()) {
    GameCard* object = table.GetGameCard(*top);
    return object ? &object->rectTransform() : nullptr;
  }
  if (IsFoundationType(type))
    return table.foundationRtfs[static_cast<std::size_t>(KlondikeGame::FoundationIndex(type))];
  if (IsTableauType(type))
    return table.tableauRtfs[static_cast<std::size_t>(KlondikeGame::TableauIndex(type))];
  return nullptr;
}

void TableGestures::TapNear(Engine::EventSystem& input, const Engine::RectTransform& place,
                            float fromTop) {
  const Engine::Rect rect = place.worldRect();
  // y grows upward, so the top edge is y plus height: a bottom of 100, a height of 140 and fromTop
  // 12 give 228.
  input.Tap({rect.x + rect.width / 2, rect.y + rect.height - fromTop});
}

bool TableGestures::DragOnto(Engine::EventSystem& input, const PlayGameScene& table,
                             const GameCard& card, ParentType type) {
  const Engine::RectTransform* target = DropPlace(table, type);
  if (!target) return false;
  const Engine::Rect from = card.rectTransform().worldRect();
  const Engine::Vector2 grab{from.x + from.width / 2, from.y + from.height - tap_from_top};
  const Engine::Vector2 goal = target->worldRect().Center();
  // The finger holds the card above its centre, so the goal is raised by the same amount and the
  // centres meet: at height 140 that is 70 - 12 = 58.
  input.Drag(grab, {goal.x, goal.y + from.height / 2 - tap_from_top}, 8);
  return true;
}

}  // namespace Dev::Klondike
