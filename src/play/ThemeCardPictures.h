// The table's card pictures taken from the loaded card theme.
#pragma once

#include "Card.h"
#include "GameTheme.h"
#include "ICardPictures.h"

namespace Dev::Klondike {

// Keeps only a reference, so the theme must outlive this object. Card, back and shadow are read
// from it at each call and nothing is cached here, so a sprite replaced in the theme shows at the
// next request.
class ThemeCardPictures final : public ICardPictures {
 public:
  explicit ThemeCardPictures(GameTheme& theme) : theme(theme) {}
  std::shared_ptr<const Engine::Sprite> GetCard(const Card& card) const override {
    return theme.GetCard(card.id);
  }
  std::shared_ptr<const Engine::Sprite> cardBackSprite() const override {
    return theme.cardBackSprite;
  }
  std::shared_ptr<const Engine::Sprite> cardShadow() const override { return theme.cardShadow; }
  void ShowAtWidth(float pixels) override { theme.ShowCardsAt(pixels); }

 private:
  GameTheme& theme;
};

}  // namespace Dev::Klondike
