/*
 * Keeps a focus made of a pile and a depth counted down from its top card, and turns key presses
 * into focus changes or gestures. Move and Activate both ask TakesKeys first; Activate either
 * picks up the focused cards or, with cards already picked, ends the pick and sends a tap or a
 * drag. The pick is only a selection: no card changes pile here. LateUpdate checks each frame that
 * pick and depth still fit the table, and redraws the frame while it is shown.
 */
#include "TableKeyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "TableGestures.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr float kFrameThickness = 10;
constexpr float kFrameOutset = 6;
constexpr std::array<ParentType, 13> kPiles{
    ParentType::Stock, ParentType::Waste, ParentType::F1, ParentType::F2, ParentType::F3,
    ParentType::F4,    ParentType::T1,    ParentType::T2, ParentType::T3, ParentType::T4,
    ParentType::T5,    ParentType::T6,    ParentType::T7};

// y grows upward. A key that is no arrow gives a zero direction, for which Neighbour finds no
// pile.
Engine::Vector2 Direction(Engine::Key arrow) {
  switch (arrow) {
    case Engine::Key::Left:
      return {-1, 0};
    case Engine::Key::Right:
      return {1, 0};
    case Engine::Key::Up:
      return {0, 1};
    case Engine::Key::Down:
      return {0, -1};
    default:
      return {0, 0};
  }
}

}  // namespace

// At rest, shown, and no dialog or blocking layer lies over the middle of the table.
bool TableKeyboard::TakesKeys() const {
  if (!table || !table->klondikeGame || !table->cardPanel || table->IsBusy()) return false;
  if (!table->cardPanel->activeInHierarchy()) return false;
  const Engine::World& w = world();
  const Engine::GameObject* hit =
      w.eventSystem().Raycast(table->cardPanel->rectTransform().worldCenter());
  if (!hit || hit->IsChildOf(table->cardPanel)) return true;
  bool panelSeen = false;
  bool covered = false;
  // A hit outside the panel blocks the keys only if it is drawn after the panel; one drawn before
  // it lies behind the cards.
  w.VisitDrawOrder([&](const Engine::GameObject& object, float) {
    if (&object == table->cardPanel) panelSeen = true;
    if (&object == hit) covered = panelSeen;
  });
  return !covered;
}

const Pile* TableKeyboard::Focused() const {
  return table && table->klondikeGame ? table->klondikeGame->TypeToParent(focus) : nullptr;
}

const Card* TableKeyboard::FocusedCard() const {
  const Pile* pile = Focused();
  // In a pile of 7 with depth 2 this is index 4; an empty pile gives -1 and so no card.
  const int index = pile ? pile->Count() - 1 - depth : -1;
  return index >= 0 ? (*pile)[index] : nullptr;
}

// Columns by their first card, so that the columns read as one row however long they are.
Engine::Vector3 TableKeyboard::PlaceOf(ParentType type) const {
  const BaseGameLayoutResolve& layout = *table->layoutResolve;
  if (IsTableauType(type)) return layout.GetTableauPos(KlondikeGame::TableauIndex(type));
  if (IsFoundationType(type)) return layout.GetFoundationPos(KlondikeGame::FoundationIndex(type));
  if (type == ParentType::Waste) return layout.GetWastePos(0, 1);
  return layout.GetStockPos();
}

// The nearest pile that way, a pile straight ahead counting for more than one off to the side.
ParentType TableKeyboard::Neighbour(Engine::Key arrow) const {
  const Engine::Vector2 way = Direction(arrow);
  const Engine::Vector3 from = PlaceOf(focus);
  ParentType best = ParentType::None;
  float bestScore = std::numeric_limits<float>::max();
  for (const ParentType type : kPiles) {
    const Engine::Vector3 to = PlaceOf(type);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // along is the distance in the arrow's direction, aside the distance across it. Piles level
    // with or behind the focus drop out, as do those more than twice as far aside as ahead.
    const float along = dx * way.x + dy * way.y;
    const float aside = std::abs(dx * way.y - dy * way.x);
    if (type == focus || along <= 1 || aside > 2 * along) continue;
    // A pile 100 straight ahead scores 100 and beats one 60 ahead and 30 aside, at 120. On a tie
    // the pile listed first in kPiles stays.
    if (const float score = along + 2 * aside; score < bestScore) {
      bestScore = score;
      best = type;
    }
  }
  return best;
}

// Up takes one more face-up card of the column with the focus, down one fewer.
bool TableKeyboard::MoveInRun(Engine::Key arrow) {
  if (!IsTableauType(focus)) return false;
  if (arrow == Engine::Key::Down && depth > 0) {
    --depth;
    return true;
  }
  // With 7 cards and depth 1 the focused index is 5 and below is 4; a face-down card there ends
  // the run.
  const Pile* pile = Focused();
  const int below = pile ? pile->Count() - 2 - depth : -1;
  if (arrow == Engine::Key::Up && below >= 0 && (*pile)[below]->faceUp) {
    ++depth;
    return true;
  }
  // False lets Move go on to a neighbouring pile, as when Down is pressed at depth 0.
  return false;
}

bool TableKeyboard::Move(Engine::Key arrow) {
  if (!TakesKeys()) return false;
  if (shown && !MoveInRun(arrow)) {
    if (const ParentType next = Neighbour(arrow); next != ParentType::None) {
      focus = next;
      depth = 0;
    }
  }
  shown = true;
  Frame();
  return true;
}

bool TableKeyboard::Activate() {
  if (!TakesKeys()) return false;
  shown = true;
  Engine::EventSystem& input = world().eventSystem();
  if (picked) {
    // Both this and back are read before CancelPick, which clears picked and pickedFrom.
    const GameCard* object = table->GetGameCard(*picked);
    const bool back = Focused() == pickedFrom;
    CancelPick();
    if (!object) return false;
    if (back) TableGestures::TapNear(input, object->rectTransform());
    return back || TableGestures::DragOnto(input, *table, *object, focus);
  }
  if (focus == ParentType::Stock) {
    TableGestures::TapNear(input, *table->stockRtf, 40);
    return true;
  }
  const Card* card = FocusedCard();
  if (!card || !card->faceUp || !table->klondikeGame->IsDraggable(*card)) return false;
  Pick(*card);
  Frame();
  return true;
}

void TableKeyboard::Pick(const Card& card) {
  picked = &card;
  pickedFrom = card.parent;
  for (GameCard* object : table->CardsToGameCards(card.SelfAndAbove())) object->StartSelect();
}

void TableKeyboard::CancelPick() {
  if (picked && table) {
    for (GameCard* object : table->CardsToGameCards(picked->SelfAndAbove())) object->EndSelect();
  }
  picked = nullptr;
  pickedFrom = nullptr;
}

void TableKeyboard::Hide() {
  CancelPick();
  shown = false;
  if (marker) marker->SetActive(false);
}

void TableKeyboard::LateUpdate() {
  // The picked card may have been moved or turned since, so the pick is dropped instead of acting
  // on a stale card.
  if (picked && (picked->parent != pickedFrom || !picked->faceUp)) CancelPick();
  const Pile* pile = Focused();
  // A column may have shrunk: depth 3 with 2 cards left would point below the pile.
  if (pile && depth > 0 && depth >= pile->Count()) depth = 0;
  if (shown) Frame();
}

// Frames the focused card and those above it (the run a pick takes), or the empty place.
void TableKeyboard::Frame() {
  if (!table || !table->cardPanel || !table->layoutResolve) return;
  if (!marker) {
    marker = world().CreateObject("KeyboardFocus", table->cardPanel);
    Engine::FocusFrame::Create(world(), *marker, kFrameThickness, kFrameOutset);
  }
  marker->SetActive(shown);
  const Engine::Vector2 card = table->layoutResolve->cardSize;
  // An empty pile, or a card without its object, leaves both ends at the pile's place, which gives
  // a frame of one card.
  Engine::Vector3 low = PlaceOf(focus);
  Engine::Vector3 high = low;
  if (const Card* first = FocusedCard()) {
    const Pile& pile = *first->parent;
    const GameCard* top = table->GetGameCard(*pile.Top());
    const GameCard* deep = table->GetGameCard(*first);
    if (top && deep) {
      high = deep->rectTransform().localPosition();
      low = top->rectTransform().localPosition();
    }
  }
  Engine::RectTransform& rect = marker->rectTransform();
  // With cards 140 high and the run's ends 60 apart the marker is 200 high, centred between them.
  rect.SetSizeDelta({card.x + std::abs(high.x - low.x), card.y + std::abs(high.y - low.y)});
  rect.SetLocalPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
  marker->SetAsLastSibling();
}

}  // namespace Dev::Klondike
