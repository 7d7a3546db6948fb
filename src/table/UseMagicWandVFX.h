// One magic wand effect: the wand swings in beside the card the wand takes, sparkles burst
// at its tip, and at the end of the swing it hands over to whoever started it. Pooled by
// the table effects; the swing is a tween sequence bound to this object. Main thread only.
#pragma once

#include <functional>

#include "EasyBehaviour.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"

namespace Dev::Klondike {

class UseMagicWandVFX : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<UseMagicWandVFX>(); }

  Engine::ParticleSystem* particleFx = nullptr;
  Engine::Image* image = nullptr;
  bool alignLeft = true;  // the wand's side of the card
  std::function<void()> onComplete;

  static UseMagicWandVFX& Create(Engine::World& world, Engine::GameObject& parent,
                                 std::shared_ptr<const Engine::Sprite> wand,
                                 std::shared_ptr<const Engine::Sprite> spark);
  // Plays the swing beside a card of the given width; onComplete runs at its end.
  void Play(float cardWidth);
  // The end event of the swing.
  void OnAnimationComplete();
  bool IsPlaying() const { return swing.IsActive(); }

 private:
  Engine::Sequence swing;
};

}  // namespace Dev::Klondike
