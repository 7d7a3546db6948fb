// The plane that carries the player to a new sight: it crosses the screen from right to
// left in a fixed time on game time, trailing puffs that stay where it left them, calls
// onMiddle half way (the screen behind it changes then) and onComplete at the end, and
// then removes itself. Binds the plane, its trails and the caption by name. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "GameBehaviour.h"
#include "engine/Affine2D.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace Dev::Klondike {
class Sight;
}

namespace Dev::Klondike::UI {

class PlaneAnimation : public GameBehaviour {
 public:
  static constexpr float duration = 5.0f;
  static constexpr float flight_y = 200.0f;
  // How far past the left edge the plane ends, so its trail leaves with it.
  static constexpr float exit_margin = 100.0f;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PlaneAnimation>(); }

  // The caption: "arriving at" the sight's name.
  void SetSight(const Sight& sight);
  bool Flying() const { return flying; }

  std::vector<Engine::ParticleSystem*> particles;  // the trails, under the plane
  Engine::Text* msgTxt = nullptr;
  Engine::RectTransform* planeRtf = nullptr;
  std::function<void()> onMiddle;
  std::function<void()> onComplete;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void OnFlightStart();
  void OnFlightEnd();
  // The trails live under the moving plane; their puffs are moved back by the plane's
  // motion so they hang in the sky, and they widen and fade as they age.
  void KeepTrailsInTheSky();

  std::vector<Engine::Affine2D> lastTrailTransforms;
  std::vector<float> trailAlphas;
  bool flying = false;
};

}  // namespace Dev::Klondike::UI
