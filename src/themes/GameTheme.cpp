#include "GameTheme.h"

#include "RulesLog.h"
#include "engine/SpriteRegistry.h"

namespace Dev::Klondike {

bool GameTheme::LoadFace(Engine::SpriteRegistry& sprites, int cardThemeId) {
  const std::string bundle = "cardface" + std::to_string(cardThemeId);
  const auto list = sprites.GetList(bundle, bundle + ".png");
  if (list.size() < 53) {
    Log("GameTheme: " + bundle + " holds " + std::to_string(list.size()) + " pictures, not 53");
    return false;
  }
  for (std::size_t i = 0; i < cardsSprite.size(); ++i) cardsSprite[i] = list[i];
  cardShadow = list[52];
  return true;
}

bool GameTheme::LoadBack(Engine::SpriteRegistry& sprites, const std::string& cardBack) {
  const auto list = sprites.GetList("cardback", "cardback.png");
  if (list.empty()) {
    Log("GameTheme: no card backs");
    return false;
  }
  cardBackSprite = list.front();
  for (const auto& sprite : list) {
    if (sprite && sprite->name == cardBack) {
      cardBackSprite = sprite;
      break;
    }
  }
  return true;
}

std::shared_ptr<const Engine::Sprite> GameTheme::Face(int cardId) const {
  return cardId >= 1 && cardId <= 52 ? cardsSprite[static_cast<std::size_t>(cardId - 1)] : nullptr;
}

}  // namespace Dev::Klondike
