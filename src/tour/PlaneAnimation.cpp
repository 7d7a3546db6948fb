/*
 * Flies a plane across the screen from right to left and reports the middle and the end of the
 * flight through callbacks. Awake finds the plane and the particle systems under it, Start
 * launches the tween, and the tween's callbacks switch the flying flag that lets LateUpdate
 * correct the trails. The particles, their alphas and their last transforms share one index, so
 * they are filled in the same order.
 */
#include "PlaneAnimation.h"

#include <cmath>

#include "BaseDialog.h"
#include "GameAudios.h"
#include "Sight.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

// A puff grows to this many times its size by the end of its life.
constexpr float puff_growth = 2.5f;

void CollectParticles(Engine::GameObject& object, std::vector<Engine::ParticleSystem*>& out) {
  if (auto* system = object.GetComponent<Engine::ParticleSystem>()) out.push_back(system);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectParticles(*object.GetChild(i), out);
}

}  // namespace

void PlaneAnimation::Awake() {
  Engine::GameObject& root = *gameObject();
  if (Engine::GameObject* plane = FindDescendant(root, "planeRtf")) {
    planeRtf = &plane->rectTransform();
    CollectParticles(*plane, particles);
  }
  if (Engine::GameObject* caption = FindDescendant(root, "msgTxt"))
    msgTxt = caption->GetComponent<Engine::Text>();
  // The trails wait for the flight.
  for (Engine::ParticleSystem* system : particles) {
    system->Stop(true);
    // The starting alpha is kept as the base from which each puff's fading is worked out anew
    // every frame.
    trailAlphas.push_back(system->startColor.a);
  }
}

void PlaneAnimation::SetSight(const Sight& sight) {
  if (msgTxt)
    msgTxt->SetText(LanFormat("arriving_at_sight", {ThemeLocalization(sight.LocalizeName())}));
}

void PlaneAnimation::Start() {
  if (!planeRtf) {
    PLog("plane animation: its layout has no plane; the flight ends at once");
    // Both callbacks still run, in their usual order, so a caller waiting for either one is not
    // left hanging.
    SafeInvoke(onMiddle);
    OnFlightEnd();
    return;
  }
  const float halfScreen = rectTransform().rect().width / 2;
  // The absolute value keeps the width positive for a plane mirrored by a negative scale.
  const float halfPlane = planeRtf->rect().width * std::abs(planeRtf->localScale().x) / 2;
  planeRtf->SetAnchoredPosition({halfScreen + halfPlane, flight_y});
  Engine::TweenAnchorPosX(*planeRtf, -(halfScreen + halfPlane + exit_margin), duration)
      .SetEase(Engine::Ease::Linear)
      .OnStart([this] { OnFlightStart(); })
      .OnComplete([this] { OnFlightEnd(); });
}

void PlaneAnimation::OnFlightStart() {
  flying = true;
  if (GameAudios* audios = GameAudios::Instance()) audios->Play("plane_animation.mp3");
  lastTrailTransforms.clear();
  for (Engine::ParticleSystem* system : particles) {
    system->Play();
    lastTrailTransforms.push_back(system->rectTransform().localToWorld());
  }
  DelayInvoke(duration / 2, [this] { SafeInvoke(onMiddle); });
}

void PlaneAnimation::OnFlightEnd() {
  flying = false;
  for (Engine::ParticleSystem* system : particles) system->Stop();
  // The systems belong to the plane's object, which is destroyed below, so their pointers are
  // dropped first.
  particles.clear();
  SafeInvoke(onComplete);
  if (planeRtf) world().Destroy(planeRtf->gameObject());
  planeRtf = nullptr;
}

void PlaneAnimation::LateUpdate() {
  if (flying) KeepTrailsInTheSky();
}

void PlaneAnimation::KeepTrailsInTheSky() {
  for (std::size_t i = 0; i < particles.size() && i < lastTrailTransforms.size(); ++i) {
    Engine::ParticleSystem& system = *particles[i];
    const Engine::Affine2D now = system.rectTransform().localToWorld();
    // Maps a puff from the emitter's old local space through the world into its new one. If the
    // emitter moved 10 to the left, the puff moves 10 to the right locally and so stays put in the
    // sky.
    const Engine::Affine2D back = now.Inverse() * lastTrailTransforms[i];
    for (Engine::Particle& puff : system.particles()) {
      puff.position = back.Apply(puff.position);
      // Age runs from 0 to 1. At 0.5 a puff has 1 + 1.5 * 0.5 = 1.75 times its starting size and
      // half its alpha.
      const float age = 1.0f - puff.remaining / puff.lifetime;
      puff.size = system.startSize * (1.0f + (puff_growth - 1.0f) * age);
      puff.color.a = trailAlphas[i] * (1.0f - age);
    }
    lastTrailTransforms[i] = now;
  }
}

}  // namespace Dev::Klondike::UI
