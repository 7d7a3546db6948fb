/*
 * Keeps one card's picture, place, shadow and highlight in step with its model card. Awake finds
 * the child images and enters the card in a list shared by all card objects; OnDestroy takes it
 * out. The busy counts walk that list and ask each card's tweens, so no counter has to be kept
 * level. The shared picture source and the model card may both be unset, and the drawing methods
 * then leave the images alone or show the back.
 */
#include "GameCard.h"

#include <algorithm>
#include <cmath>

#include "Card.h"
#include "KlondikeGame.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

Engine::Image* ImageOf(Engine::GameObject* object) {
  return object ? object->GetComponent<Engine::Image>() : nullptr;
}

}  // namespace

void GameCard::Awake() {
  // The names must match the layers CreateGameCard makes. A missing child leaves a null pointer,
  // which the methods here check before use.
  cardImg = ImageOf(gameObject()->FindChild("Face"));
  rimLightImg = ImageOf(gameObject()->FindChild("RimLight"));
  shadowImg = ImageOf(gameObject()->FindChild("Shadow"));
  if (rimLightImg) rimLightImg->SetEnabled(false);
  liveCards.push_back(this);
}

void GameCard::OnDestroy() {
  // Cleared only when it points here, so destroying one card does not drop a touch that another is
  // processing.
  if (currentProcessingGameCard == this) currentProcessingGameCard = nullptr;
  std::erase(liveCards, this);
}

// ---- pictures ---------------------------------------------------------------------

void GameCard::UpdateSprite() {
  // An object with no model card shows its back.
  if (card && card->faceUp) {
    SetFaceUpSprite();
  } else {
    SetBackSprite();
  }
}

void GameCard::SetFaceUpSprite() {
  if (!pictures || !card) return;
  if (cardImg) cardImg->SetSprite(pictures->GetCard(*card));
  if (shadowImg) shadowImg->SetSprite(pictures->cardShadow());
}

void GameCard::SetBackSprite() {
  if (!pictures) return;
  if (cardImg) cardImg->SetSprite(pictures->cardBackSprite());
  if (shadowImg) shadowImg->SetSprite(pictures->cardShadow());
}

void GameCard::UpdateFace() {
  SetAsLastSibling();
  UpdateSprite();
}

// ---- placement ----------------------------------------------------------------------

void GameCard::SetSize(Engine::Vector2 size) { rectTransform().SetSizeDelta(size); }
void GameCard::SetPos(Engine::Vector3 pos) { rectTransform().SetLocalPosition(pos); }

void GameCard::Move(Engine::Vector3 delta) {
  const Engine::Vector3 p = rectTransform().localPosition();
  rectTransform().SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z + delta.z});
}

void GameCard::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

void GameCard::SetAlpha(float value) {
  const Engine::Color colour{1, 1, 1, value};
  if (cardImg) cardImg->SetColor(colour);
  if (shadowImg) shadowImg->SetColor(colour);
}

bool GameCard::Intersect(const GameCard& other) const { return Intersect(other.rectTransform()); }

// Both rectangles centred on their local positions with their own sizes; touching edges
// do not overlap.
bool GameCard::Intersect(const Engine::RectTransform& other) const {
  const Engine::Vector3 a = rectTransform().localPosition();
  const Engine::Vector3 b = other.localPosition();
  const Engine::Vector2 sa = rectTransform().sizeDelta();
  const Engine::Vector2 sb = other.sizeDelta();
  // Doubling the distance saves halving both sizes: two cards 100 wide overlap at 90 apart, as 180
  // < 200, but not at 100. Scale plays no part, since sizeDelta is used as it stands.
  return std::abs(a.x - b.x) * 2 < sa.x + sb.x && std::abs(a.y - b.y) * 2 < sa.y + sb.y;
}

// ---- shadow and highlight -----------------------------------------------------------

void GameCard::UpdateShadow() {
  // Stays false without a model card or a game, which hides the shadow.
  bool show = false;
  if (card && card->klondikeGame) {
    const KlondikeGame& game = *card->klondikeGame;
    if (card->IsInTableau())
      show = true;
    else if (card->IsInFoundation() || card->IsInStock())
      show = card->IsTopCard();
    else if (card->IsInWaste())
      show = card->IndexInParent() >= game.waste.Count() - 3;
  }
  ShowShadow(show);
}

void GameCard::ShowShadow(bool show) {
  if (shadowImg) shadowImg->SetEnabled(show);
}

// The highlight's picture is drawn in its own colours; without one the frame keeps its tint.
void GameCard::SetRimLightSprite(std::shared_ptr<const Engine::Sprite> sprite) {
  // A null sprite changes nothing, so the plain tinted frame remains usable.
  if (!rimLightImg || !sprite) return;
  rimLightImg->SetSprite(std::move(sprite));
  rimLightImg->SetType(Engine::ImageType::Sliced);
  rimLightImg->SetColor(Engine::Color::White());
}

void GameCard::StartSelect() {
  if (rimLightImg) rimLightImg->SetEnabled(true);
  // EndSelect does not undo this: the card stays on top of its siblings.
  SetAsLastSibling();
}

void GameCard::EndSelect() {
  if (rimLightImg) rimLightImg->SetEnabled(false);
}

// The image's enabled flag is the only record of selection, which is why Awake switches it off.
bool GameCard::IsSelected() const { return rimLightImg && rimLightImg->enabled(); }

int GameCard::moving_card_count() {
  return static_cast<int>(std::count_if(liveCards.begin(), liveCards.end(), [](const GameCard* c) {
    // A card that flips to the stock and shakes at once counts once. One that flips to the waste
    // while shaking is counted here for the shake and in the other count for the flip.
    return (c->flipTween.IsActive() && !c->flipsToWaste) || c->shakeTween.IsActive();
  }));
}

int GameCard::flipping_to_waste_card_count() {
  return static_cast<int>(std::count_if(liveCards.begin(), liveCards.end(), [](const GameCard* c) {
    return c->flipTween.IsActive() && c->flipsToWaste;
  }));
}

void GameCard::ClearAnimationStatus() { currentProcessingGameCard = nullptr; }

}  // namespace Dev::Klondike
