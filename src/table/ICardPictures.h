// The pictures of the current card theme: a face per card, the back and the shadow.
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
};

}  // namespace Dev::Klondike
