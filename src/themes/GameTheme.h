// The current card theme's pictures: a face per card, the shadow and the chosen back,
// taken from the card face and card back bundles through the sprite registry.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace Engine {
class SpriteRegistry;
}

namespace Dev::Klondike {

class GameTheme {
 public:
  // From bundle "cardface" + id: sprite id - 1 is the face of card id, sprite 52 the shadow.
  bool LoadFace(Engine::SpriteRegistry& sprites, int cardThemeId);
  // From bundle "cardback": the back named cardBack, else the first back.
  bool LoadBack(Engine::SpriteRegistry& sprites, const std::string& cardBack);

  std::shared_ptr<const Engine::Sprite> Face(int cardId) const;

  std::array<std::shared_ptr<const Engine::Sprite>, 52> cardsSprite{};
  std::shared_ptr<const Engine::Sprite> cardShadow;
  std::shared_ptr<const Engine::Sprite> cardBackSprite;
};

}  // namespace Dev::Klondike
