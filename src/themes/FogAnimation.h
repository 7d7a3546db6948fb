// Fog drifting over a background: one live copy of the fog effect template (set in the
// scene) under the background's rectangle at a time. Main thread only.
#pragma once

#include <memory>

#include "BaseBgAnimation.h"

namespace Dev::Klondike {

class FogAnimation : public BaseBgAnimation {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<FogAnimation>(); }

  // Replaces the live copy, so playing twice still shows one fog.
  void Play(Engine::RectTransform* rect) override;
  void Stop() override;

  float prewarmSeconds = 0;  // the fog is already spread when it appears
  Engine::GameObject* fogTemplate = nullptr;
  Engine::GameObject* fogParticleGO = nullptr;

 protected:
  void OnDestroy() override { fogParticleGO = nullptr; }
};

}  // namespace Dev::Klondike
