/*
 * Shows one fog copy under the background; Play replaces it and Stop destroys it.
 */
#include "FogAnimation.h"

#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace Dev::Klondike {

void FogAnimation::Play(Engine::RectTransform* rect) {
  BaseBgAnimation::Play(rect);
  Stop();
  if (!fogTemplate || !rect) return;
  fogParticleGO = world().Instantiate(*fogTemplate, rect->gameObject());
  fogParticleGO->SetActive(true);
  if (prewarmSeconds <= 0) return;
  // Only direct children are run ahead; a particle system on the copy itself or deeper down is not
  // prewarmed.
  for (std::size_t i = 0; i < fogParticleGO->childCount(); ++i)
    if (auto* effect = fogParticleGO->GetChild(i)->GetComponent<Engine::ParticleSystem>())
      effect->Simulate(prewarmSeconds);
}

void FogAnimation::Stop() {
  if (fogParticleGO) world().Destroy(fogParticleGO);
  fogParticleGO = nullptr;
}

}  // namespace Dev::Klondike
