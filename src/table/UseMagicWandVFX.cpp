/*
 * Builds a wand picture and a sparkle emitter under one root, and plays them as one tween
 * sequence. Create only prepares them; Play reads alignLeft as it starts, places the wand from the
 * card's width and begins the swing. The sequence starts the sparkles itself and, when it ends or
 * is killed, calls OnAnimationComplete, which passes control on once.
 */
#include "UseMagicWandVFX.h"

#include "TableTimings.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystemRenderer.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr float kWandSize = 260;

}  // namespace

UseMagicWandVFX& UseMagicWandVFX::Create(Engine::World& world, Engine::GameObject& parent,
                                         std::shared_ptr<const Engine::Sprite> wand,
                                         std::shared_ptr<const Engine::Sprite> spark) {
  Engine::GameObject* root = world.CreateObject("UseMagicWandVFX", &parent);
  root->rectTransform().SetSizeDelta({0, 0});
  Engine::GameObject* sparkles = world.CreateObject("Sparkles", root);
  auto* particles = sparkles->AddComponent<Engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->loop = false;
  particles->duration = TableTimings::wand_sparkle_duration;
  // Over a duration of 0.3 this emits about 18 sparkles, well under the limit of 40.
  particles->emissionRate = 60;
  particles->maxParticles = 40;
  particles->minLifetime = TableTimings::wand_sparkle_life / 2;
  particles->maxLifetime = TableTimings::wand_sparkle_life;
  particles->minSpeed = 120;
  particles->maxSpeed = 420;
  particles->startSize = 34;
  particles->startColor = {1.0f, 0.9f, 0.45f, 1};
  particles->gravity = {0, -600};
  if (spark) sparkles->AddComponent<Engine::ParticleSystemRenderer>()->sprite = std::move(spark);
  particles->Stop(true);  // it started on creation, before these settings
  Engine::GameObject* stick = world.CreateObject("Wand", root);
  stick->rectTransform().SetSizeDelta({kWandSize, kWandSize});
  auto* picture = stick->AddComponent<Engine::Image>();
  // The picture must not catch touches meant for the cards beneath.
  picture->SetRaycastTarget(false);
  if (wand) {
    picture->SetSprite(std::move(wand));
  } else {
    // Without a sprite a plain coloured bar, 24 wide, is drawn instead.
    picture->SetColor({0.55f, 0.35f, 0.85f, 1});
    stick->rectTransform().SetSizeDelta({24, kWandSize});
  }
  auto& vfx = *root->AddComponent<UseMagicWandVFX>();
  vfx.particleFx = particles;
  vfx.image = picture;
  return vfx;
}

// The wand's tip (its upper right in the picture) rests on the card's upper corner; on the
// right side the picture is mirrored so the tip still points at the card.
void UseMagicWandVFX::Play(float cardWidth) {
  if (!image) return;
  Engine::RectTransform& wand = image->rectTransform();
  const float side = alignLeft ? -1.0f : 1.0f;
  // For a card 100 wide with the wand on the left, rest is (-133.2, 13) and the start, further out
  // and lower, is (-223.2, -47).
  const Engine::Vector3 rest{side * (cardWidth / 2 + kWandSize * 0.32f), kWandSize * 0.05f, 0};
  wand.SetLocalPosition({rest.x + side * 90, rest.y - 60, 0});
  wand.SetLocalScale({alignLeft ? 1.0f : -1.0f, 1, 1});
  wand.SetLocalRotationZ(alignLeft ? 35.0f : -35.0f);
  image->SetAlpha(0);
  if (particleFx)
    particleFx->rectTransform().SetLocalPosition({side * cardWidth * 0.3f, kWandSize * 0.28f, 0});
  swing.Kill();
  swing = world().tweens().CreateSequence(this);
  namespace T = TableTimings;
  // Fade, move and turn start together and the flick waits for the longest, 0.2 s. The sparkles
  // thus start at 0.34 s and the swing ends at 0.73 s, while the last sparkles may live on until
  // about 1.34 s.
  swing.Append(Engine::TweenFade(*image, 1, T::wand_fade_in))
      .Join(Engine::TweenLocalMove(wand, rest, T::wand_swing_in).SetEase(Engine::Ease::OutBack))
      .Join(Engine::TweenRotationZ(wand, 0, T::wand_swing_in))
      .Append(Engine::TweenRotationZ(wand, alignLeft ? -22.0f : 22.0f, T::wand_flick)
                  .SetEase(Engine::Ease::InQuad))
      .AppendCallback([this] {
        if (particleFx) particleFx->Play();
      })
      .Append(Engine::TweenRotationZ(wand, alignLeft ? 6.0f : -6.0f, T::wand_settle)
                  .SetEase(Engine::Ease::OutQuad))
      .AppendInterval(T::wand_hold)
      .Append(Engine::TweenFade(*image, 0, T::wand_fade_out));
  // A swing stopped early hands over as one that ran to its end, or its caller would wait
  // for ever.
  swing.OnKill([this] { OnAnimationComplete(); });
}

void UseMagicWandVFX::OnAnimationComplete() {
  // Taken out and cleared before the call, so the step can set a new onComplete without it being
  // wiped, and a second end event finds nothing to run.
  std::function<void()> step = std::move(onComplete);
  onComplete = nullptr;
  if (step) step();
}

}  // namespace Dev::Klondike
