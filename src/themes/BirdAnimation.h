// Flocks of birds crossing a background from right to left: after 2 seconds, a flock every
// 8 or 9 seconds while playing, each of 2 to 19 copies of the bird template (set in the
// scene; its animator flaps the wings) flying a straight line at their own pace. Owns the
// live birds; stopping removes them all. Game time only. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "BaseBgAnimation.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace Dev::Klondike {

class BirdAnimation : public BaseBgAnimation {
 public:
  static constexpr float first_flock_delay = 2.0f;
  static constexpr int min_birds = 2;
  static constexpr int max_birds = 19;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<BirdAnimation>(); }

  void Play(Engine::RectTransform* rect) override;
  void Stop() override;

  // Sends one flock across now.
  void ReleaseFlock();

  Engine::GameObject* birdTemplate = nullptr;
  float parentWidth = 0;
  float parentHeight = 0;
  bool playing = false;
  std::vector<Engine::GameObject*> birds;

 protected:
  // The birds fly over another object: they go with their flock's player.
  void OnDestroy() override { Stop(); }

 private:
  Engine::Routine FlockRoutine();
  void LaunchBird(float baseHeight, int drift, float flightTime);
  void Land(Engine::GameObject* bird);

  Engine::RoutineHandle routine;
};

}  // namespace Dev::Klondike
