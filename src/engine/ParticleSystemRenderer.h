// How a ParticleSystem on the same object looks: the sprite each particle shows (a soft
// round dot when none is set). Data only; the Renderer draws the particles. Main thread only.
#pragma once

#include <memory>

#include "Behaviour.h"
#include "Sprite.h"

namespace Engine {

class ParticleSystemRenderer : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<ParticleSystemRenderer>(); }

  std::shared_ptr<const Sprite> sprite;
};

}  // namespace Engine
