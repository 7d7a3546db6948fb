// The table's effects beside the cards: a radial burst of sparks on a foundation when a
// card lands there (its outward speed follows a curve over time), scaled for landscape, and
// the magic wand effect, pooled, which hands over to the play screen at the end of its
// swing. Lives with the play screen, above the cards. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "EasyBehaviour.h"
#include "UseMagicWandVFX.h"
#include "engine/AnimationCurve.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike {

class BaseGameLayoutResolve;

class GameVFX : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameVFX>(); }

  float speed = 900;
  // Fast out of the card's edge, easing to a drift; starts 0.1 s before the first frame.
  Engine::AnimationCurve speedCurve = Engine::AnimationCurve::EaseInOut(0, 1, 0.7f, 0.05f);
  std::array<Engine::ParticleSystem*, 4> foundationsPs{};
  std::vector<Engine::ParticleSystem*> matchFoundationsPs;
  std::array<float, 4> particleSysTimeArray{};
  std::vector<UseMagicWandVFX*> useMagicVfxPool;
  bool updateOn = false;
  std::shared_ptr<const Engine::Sprite> sparkSprite;
  std::shared_ptr<const Engine::Sprite> wandSprite;

  // Makes the four foundation effects; call once, then PlaceOverFoundations.
  void BuildContent();
  void PlaceOverFoundations(const BaseGameLayoutResolve& layout);
  void PlayFoundationCollectFx(int i);
  void UpdateFoundationFxScale(bool port);
  void PlayUseMagicVFX(bool alignLeft, Engine::RectTransform& rtf, std::function<void()> onEffect);
  // Wand effects out of the pool: playing, not yet handed over.
  int WandsInUse() const;

  // Portrait (height at least width) scale 1, landscape the long side over the short one.
  static float FoundationFxScale(float width, float height);
  // Against the reference 1080 x 1920 portrait or 1920 x 1080 otherwise (a square is not portrait).
  static float WandScale(float width, float height);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  UseMagicWandVFX& TakeWand();
  void SteerParticles(Engine::ParticleSystem& ps, float t);
};

}  // namespace Dev::Klondike
