/*
 * Sends flocks across the background on a timer. Play measures the rectangle and starts the
 * routine, which releases a flock at each turn; a bird is a template copy moved by its own tween,
 * and Land destroys it at the far side. The birds list holds the copies still in flight, so Stop
 * can destroy them.
 */
#include "BirdAnimation.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr float kMargin = 100.0f;  // birds start and end this far outside the picture

void SetFlapping(Engine::GameObject& bird, bool flapping) {
  if (auto* animator = bird.GetComponent<Engine::Animator>()) animator->SetEnabled(flapping);
}

}  // namespace

// Stops first, so a second call does not leave two routines running; a null rectangle just ends
// the show. The size is read once here, so a later resize counts from the next Play.
void BirdAnimation::Play(Engine::RectTransform* rect) {
  BaseBgAnimation::Play(rect);
  Stop();
  if (!rect) return;
  const Engine::Vector2 size = rect->rect().Size();
  parentWidth = size.x;
  parentHeight = size.y;
  playing = true;
  routine = StartRoutine(FlockRoutine());
}

void BirdAnimation::Stop() {
  playing = false;
  StopRoutine(routine);
  routine = {};
  for (Engine::GameObject* bird : birds) world().Destroy(bird);
  birds.clear();
}

Engine::Routine BirdAnimation::FlockRoutine() {
  co_await Engine::Wait(first_flock_delay);
  while (playing) {
    // While ambient motion rests the flock is skipped, but the timer keeps going.
    if (!world().AmbientResting()) ReleaseFlock();
    co_await Engine::Wait(static_cast<float>(5 + world().random().Range(3, 5)));
  }
}

void BirdAnimation::ReleaseFlock() {
  if (!birdTemplate || !parent) return;
  Engine::Random& random = world().random();
  // Range leaves out its upper end for whole numbers, hence the + 1 to reach 19.
  const int count = random.Range(min_birds, max_birds + 1);
  // A picture 1080 high gives 0 to 440; the max keeps the range from turning negative below a
  // height of 200.
  const float baseHeight = random.Range(0.0f, std::max(0.0f, parentHeight / 2 - kMargin));
  const int drift = random.Range(-200, 200);
  const float flightTime = random.Range(3.0f, 6.0f);
  for (int i = 0; i < count; ++i) LaunchBird(baseHeight, drift, flightTime);
}

void BirdAnimation::LaunchBird(float baseHeight, int drift, float flightTime) {
  Engine::Random& random = world().random();
  Engine::GameObject* bird = world().Instantiate(*birdTemplate, parent->gameObject());
  birds.push_back(bird);
  SetFlapping(*bird, false);
  bird->SetActive(true);
  Engine::RectTransform& rect = bird->rectTransform();
  const float startY = baseHeight + static_cast<float>(random.Range(-50, 50));
  // A width of 1920 starts the bird at x = 1060 and ends it at -1060.
  rect.SetAnchoredPosition({parentWidth / 2 + kMargin, startY});
  const float scale = random.Range(0.2f, 0.3f);
  rect.SetLocalScale({scale, scale, 1});
  const float duration = flightTime + random.Range(0.0f, 0.5f);
  Engine::TweenAnchorPos(rect, {-(parentWidth / 2 + kMargin), startY + static_cast<float>(drift)},
                         duration)
      .SetEase(Engine::Ease::Linear)
      .SetDelay(random.Range(0.0f, 1.0f))
      .OnStart([bird] { SetFlapping(*bird, true); })
      .OnComplete([this, bird] { Land(bird); });
}

void BirdAnimation::Land(Engine::GameObject* bird) {
  const auto it = std::find(birds.begin(), birds.end(), bird);
  if (it == birds.end()) return;
  birds.erase(it);
  world().Destroy(bird);
}

}  // namespace Dev::Klondike
