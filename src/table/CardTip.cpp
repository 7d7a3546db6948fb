/*
 * Builds a two-layer ghost, copies a card's picture, size and place onto it, then drives it with
 * two independent tweens, one for the glow and one for the glide. Create makes the layers, Awake
 * finds them again by name, and FromCard must come before a glide so that it starts at the card.
 * AnimateAndDie fades the ghost and ends in DestroySelf, which may also be called directly.
 */
#include "CardTip.h"

#include <array>

#include "GameCard.h"
#include "GameCardFactory.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// Alpha starts at zero, so the glow stays unseen until Flash raises it.
constexpr Engine::Color kGlowColour{1.0f, 0.93f, 0.45f, 0};
// The glow spills a little past the card on every side.
constexpr float kGlowMargin = 22;

}  // namespace

CardTip& CardTip::Create(Engine::World& world, Engine::GameObject& parent,
                         std::shared_ptr<const Engine::Sprite> glowSprite) {
  Engine::GameObject* object = world.CreateObject("CardTip", &parent);
  Engine::Image& glow = CreateCardLayer(world, *object, "Glow", kGlowMargin, false);
  glow.SetColor(kGlowColour);
  if (glowSprite) {
    glow.SetSprite(std::move(glowSprite));
    glow.SetType(Engine::ImageType::Sliced);
  }
  CreateCardLayer(world, *object, "Face", 0, false);
  // Added last, because Awake looks up the Glow and Face children by name.
  return *object->AddComponent<CardTip>();
}

void CardTip::Awake() {
  rectTransformRef = &rectTransform();
  if (Engine::GameObject* face = gameObject()->FindChild("Face"))
    img = face->GetComponent<Engine::Image>();
  if (Engine::GameObject* frame = gameObject()->FindChild("Glow"))
    glow = frame->GetComponent<Engine::Image>();
}

void CardTip::FromCard(GameCard& card) {
  // Set first, since UpdateSprite reads the picture through this pointer.
  gameCard = &card;
  UpdateSprite();
  const Engine::RectTransform& from = card.rectTransform();
  rectTransform().SetSizeDelta(from.sizeDelta());
  // A local position is copied, so ghost and card line up only when their parents share the same
  // frame.
  rectTransform().SetLocalPosition(from.localPosition());
}

void CardTip::UpdateSprite() {
  if (img && gameCard && gameCard->cardImg) img->SetSprite(gameCard->cardImg->sprite());
}

void CardTip::Flash(float fd, bool infinite, std::function<void()> onComplete) {
  // Without a glow nothing starts and onComplete is not called.
  if (!glow) return;
  flashTween.Kill();
  glow->SetAlpha(0);
  static constexpr std::array<float, 16> steps{1, 0.4f, 1, 0.4f, 1, 0.4f, 1, 0.4f,
                                               1, 0.4f, 1, 0.4f, 1, 0.4f, 1, 0};
  Engine::Sequence sequence = world().tweens().CreateSequence(this);
  // One pass lasts 16 times fd, so 0.25 gives 4 seconds. The last step returns to the alpha of 0
  // set above, so a repeat begins without a jump.
  for (const float alpha : steps)
    sequence.Append(Engine::TweenFade(*glow, alpha, fd).SetEase(Engine::Ease::InOutQuad));
  if (infinite) sequence.SetLoops(-1);
  if (onComplete) sequence.OnComplete(std::move(onComplete));
  flashTween = sequence;
}

void CardTip::MoveTo(Engine::Vector3 pos, std::function<void()> onComplete) {
  // The glide has its own flash without a callback; onComplete belongs to the move alone.
  Flash(TableTimings::tip_glide_flash_step, false, nullptr);
  moveTween.Kill();
  moveTween = Engine::TweenLocalMove(rectTransform(), pos, TableTimings::tip_move_duration)
                  .SetEase(Engine::Ease::InOutQuad);
  if (onComplete) moveTween.OnComplete(std::move(onComplete));
}

void CardTip::AnimateAndDie() {
  moveTween.Kill();
  if (glow) Engine::TweenFade(*glow, 0, TableTimings::tip_fade_duration);
  // Asked before the flash is killed below, as IsFlashing() reads that tween. A ghost still
  // flashing fades only its glow and keeps its picture until it is destroyed.
  if (img && !IsFlashing()) Engine::TweenFade(*img, 0, TableTimings::tip_fade_duration);
  flashTween.Kill();
  DelayInvoke(TableTimings::tip_fade_duration, [this] { DestroySelf(); });
}

void CardTip::DestroySelf() {
  flashTween.Kill();
  moveTween.Kill();
  // The fades from AnimateAndDie are held in no field, so they are stopped through their images
  // before the object goes.
  if (glow) Engine::KillTweens(*glow);
  if (img) Engine::KillTweens(*img);
  world().Destroy(gameObject());
}

// Switches only the picture; the glow is left as it is.
void CardTip::Show(bool show) {
  if (img) img->SetEnabled(show);
}

}  // namespace Dev::Klondike
