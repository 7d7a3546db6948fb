// A ghost of one on-screen card shown by a hint: the card's current picture with a glow
// frame around it, which flashes and glides to where the card would land. Never a touch
// target, so the real cards under it keep their touches. Made and destroyed by the hint
// presentation. Main thread only.
#pragma once

#include <functional>

#include "EasyBehaviour.h"
#include "TableTimings.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace Dev::Klondike {

class GameCard;

class CardTip : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CardTip>(); }

  Engine::RectTransform* rectTransformRef = nullptr;
  Engine::Image* img = nullptr;
  Engine::Image* glow = nullptr;
  GameCard* gameCard = nullptr;
  Engine::Tween flashTween;
  Engine::Tween moveTween;

  // Builds a ghost (face and glow) under parent; the glow's sprite is optional.
  static CardTip& Create(Engine::World& world, Engine::GameObject& parent,
                         std::shared_ptr<const Engine::Sprite> glowSprite);

  void FromCard(GameCard& card);
  // The glow pulses through 16 steps of fd seconds, ending dark.
  void Flash(float fd, bool infinite, std::function<void()> onComplete);
  void Flash(bool infinite, std::function<void()> onComplete) {
    Flash(TableTimings::tip_flash_step, infinite, std::move(onComplete));
  }
  void MoveTo(Engine::Vector3 pos, std::function<void()> onComplete);
  void AnimateAndDie();
  void DestroySelf();
  void Show(bool show);
  void UpdateSprite();
  bool IsFlashing() const { return flashTween.IsActive(); }

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike
