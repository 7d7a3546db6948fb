// The pictures of the current card theme: a face per card, the back and the shadow, which
// may be kept at the size the table shows a card at.
#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace Dev::Klondike {

class Card;

class ICardPictures {
 public:
  virtual ~ICardPictures() = default;
  virtual std::shared_ptr<const Engine::Sprite> GetCard(const Card& card) const = 0;
  virtual std::shared_ptr<const Engine::Sprite> cardBackSprite() const = 0;
  virtual std::shared_ptr<const Engine::Sprite> cardShadow() const = 0;
  // The table shows a card this many pixels wide; the sprites handed out keep their size in
  // units either way.
  virtual void ShowAtWidth(float /*pixels*/) {}
};

}  // namespace Dev::Klondike
