// How touches on a card become card events.
#include <cmath>

#include "Card.h"
#include "GameCard.h"
#include "KlondikeGame.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {
Engine::Vector3 AsDelta(Engine::Vector2 delta) { return {delta.x, delta.y, 0}; }
}  // namespace

bool GameCard::AnimationOnRect() const { return world().tweens().IsTweening(&rectTransform()); }

// A waste card must be the waste's top; a card must be face up unless it is the stock's top.
bool GameCard::Eligible() const {
  // A missing card or game counts as not pressable, so code that runs after a passed check may use
  // card without testing it again.
  if (!card || !card->klondikeGame) return false;
  return card->klondikeGame->IsPressable(*card);
}

bool GameCard::DragRefused() const {
  return !card || !card->klondikeGame || !card->klondikeGame->IsDraggable(*card);
}

void GameCard::OnPointerDown(Engine::PointerEventData& data) {
  if (AnimationOnRect()) {
    // The mark outlives the animation: if it ends while the finger is still down, the rest of this
    // gesture stays ignored.
    ignoreNextPointerAction = true;
    return;
  }
  ignoreNextPointerAction = false;
  if (world().eventSystem().touchCount() >= 2) {
    ignoreNextPointerAction = true;
    return;
  }
  downPosition = data.position;
  // A second press on the card already being handled keeps its drag flag and selection, though
  // downPosition has moved to the new point.
  if (currentProcessingGameCard == this) return;
  // One card is handled at a time. The slot is given up in OnPointerUp, and only by the card that
  // holds it.
  if (currentProcessingGameCard) {
    ignoreNextPointerAction = true;
    return;
  }
  currentProcessingGameCard = this;
  drag = false;
  const bool stockEmpty = !card || !card->klondikeGame || card->klondikeGame->stock.Empty();
  // A flip towards the waste blocks the press only when the stock is empty. A refused card still
  // holds the slot taken above until its release.
  if (!Eligible() || moveTween.IsPlaying() || moving_card_count() >= 1 ||
      (flipping_to_waste_card_count() >= 1 && stockEmpty)) {
    ignoreNextPointerAction = true;
    return;
  }
  if (card->IsInStock()) return;  // judged on release
  StartSelect();
  // The loop runs over a copy, so a handler may add or remove handlers while it is being called.
  const auto handlers = gameCardEventHandlers;
  for (IGameCardEventHandler* handler : handlers) handler->OnSelectChange(*this);
}

void GameCard::OnBeginDrag(Engine::PointerEventData& data) {
  if (AnimationOnRect()) {
    ignoreNextPointerAction = true;
    return;
  }
  if (ignoreNextPointerAction || DragRefused()) return;
  const auto handlers = gameCardEventHandlers;
  for (IGameCardEventHandler* handler : handlers) handler->OnBeginDrag(*this, AsDelta(data.delta));
}

void GameCard::OnDrag(Engine::PointerEventData& data) {
  if (AnimationOnRect()) {
    ignoreNextPointerAction = true;
    return;
  }
  if (ignoreNextPointerAction) return;
  // A sixth of the card's height, measured on the screen, makes a press a drag.
  const float dx = data.position.x - downPosition.x;
  const float dy = data.position.y - downPosition.y;
  // On a card 180 high the threshold is 30: a move of (18, 24) is exactly 30 and still a tap. Once
  // set, drag stays set even if the finger returns. It is set before the refusal test, so a card
  // that can't be dragged is also released as a drag.
  if (std::sqrt(dx * dx + dy * dy) > rectTransform().worldRect().height / 6) drag = true;
  if (DragRefused()) return;
  const auto handlers = gameCardEventHandlers;
  for (IGameCardEventHandler* handler : handlers) handler->OnDrag(*this, AsDelta(data.delta));
}

void GameCard::OnPointerUp(Engine::PointerEventData& data) {
  if (AnimationOnRect()) return;  // the mark stays until this card is released again
  // The slot is freed before the mark is tested, otherwise an ignored press would keep blocking
  // the other cards.
  if (currentProcessingGameCard == this) currentProcessingGameCard = nullptr;
  if (ignoreNextPointerAction) return;
  EndSelect();
  auto handlers = gameCardEventHandlers;
  for (IGameCardEventHandler* handler : handlers) handler->OnSelectChange(*this);
  if (moveTween.IsPlaying() || !card) return;
  if (card->IsInWaste() && !card->IsTopCard()) return;
  if (card->IsInStock()) {
    // For a stock card the release point decides, not the drag flag: a long move that ends on the
    // card still counts as a tap.
    if (!rectTransform().ContainsScreenPoint(data.position)) return;
    for (IGameCardEventHandler* handler : handlers) handler->OnUpWithNoDrag(*this);
    return;
  }
  for (IGameCardEventHandler* handler : handlers) {
    if (drag) {
      handler->OnUpWithDrag(*this);
    } else {
      handler->OnUpWithNoDrag(*this);
    }
  }
}

}  // namespace Dev::Klondike
