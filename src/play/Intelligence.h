// The player's intelligence counter: a glow that turns slowly, a breathing rim and the
// stored count, refreshed on its event. Shows itself with a pop and pulses on demand.
// Binds its own children by name; shown on the victory dialog and the home screen.
// Main thread only.
#pragma once

#include <functional>

#include "GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace Dev::Klondike::UI {

class Intelligence : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Intelligence>(); }

  Engine::RectTransform* rtf = nullptr;
  Engine::Image* glowImg = nullptr;
  Engine::Image* rimImg = nullptr;
  Engine::Text* intelligenceTxt = nullptr;
  bool showed = false;
  Engine::Tween bigTween;

  // Pops the element in to 0.8 of its size, once.
  void Show();
  // A pulse; a pulse that is playing is not restarted.
  void Big(std::function<void()> onComplete = {});

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnIntelligenceUpdate(const Zara::Dev::Framework::IntelligenceUpdateEvt&);
  void Refresh();
  bool listening = false;
};

}  // namespace Dev::Klondike::UI
