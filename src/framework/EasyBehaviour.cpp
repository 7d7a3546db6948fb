/*
 * Helpers for behaviours: delayed calls, frame-by-frame animation, and small guarded operations on
 * objects. The delayed calls and animations are coroutines started on a host behaviour, and the
 * returned handle is what SafeStopRoutine takes to end one early. The overloads without a host run
 * on this behaviour and first check that its ancestors are active.
 */
#include "EasyBehaviour.h"

#include "engine/Clock.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Zara::Dev {

namespace {

// Parameters are taken by value because the coroutine outlives the call that made it; a reference
// could dangle after the first wait.
Engine::Routine WaitThenCall(float delay, std::function<void()> action) {
  co_await Engine::Wait(delay);
  if (action) action();
}

Engine::Routine FramesThenCall(int frames, std::function<void()> action) {
  // Zero, negative and one all wait a single frame, so the action does not run in the frame that
  // asked for it.
  co_await Engine::WaitFrames(frames < 2 ? 1 : frames);
  if (action) action();
}

Engine::Routine Animate(Engine::World* world, float duration,
                        std::function<void(float, float)> preFrame,
                        std::function<void()> onComplete) {
  // Keeps the division below away from zero. With no duration the routine ends without calling
  // either callback.
  if (duration <= 0) co_return;
  float elapsed = 0;
  while (true) {
    // The clamp makes the last preFrame call receive a fraction of exactly 1: with duration 1 and
    // frames of 0.4, elapsed goes 0.4, 0.8, 1.
    elapsed = std::min(duration, elapsed + world->clock().deltaTime());
    if (preFrame) preFrame(elapsed, elapsed / duration);
    // Waiting before the end test leaves the final state up for one frame before onComplete runs.
    co_await Engine::NextFrame();
    if (elapsed >= duration) break;
  }
  if (onComplete) onComplete();
}

}  // namespace

Engine::Rect EasyBehaviour::GetRect(const Engine::GameObject& obj) {
  return obj.rectTransform().rect();
}

void EasyBehaviour::SafeEnable(Engine::Behaviour* behaviour, bool enable) {
  if (behaviour && behaviour->enabled() != enable) behaviour->SetEnabled(enable);
}

void EasyBehaviour::SafeActive(Engine::GameObject* obj, bool active) {
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

bool EasyBehaviour::BelongsToActiveNode() const {
  // Starts at the parent, so the object's own active flag is not considered; an object without a
  // parent passes.
  for (const Engine::GameObject* node = gameObject()->parent(); node; node = node->parent()) {
    if (!node->activeSelf()) return false;
  }
  return true;
}

Engine::RoutineHandle EasyBehaviour::DelayInvoke(Engine::Behaviour& host, float delay,
                                                 std::function<void()> action) {
  return host.StartRoutine(WaitThenCall(delay, std::move(action)));
}

Engine::RoutineHandle EasyBehaviour::DelayInvoke(float delay, std::function<void()> action) {
  // Under an inactive ancestor the action is dropped, not postponed, and the caller gets an empty
  // handle.
  if (!BelongsToActiveNode()) return {};
  return DelayInvoke(*this, delay, std::move(action));
}

Engine::RoutineHandle EasyBehaviour::RunAfterFrame(Engine::Behaviour& host, int frames,
                                                   std::function<void()> action) {
  return host.StartRoutine(FramesThenCall(frames, std::move(action)));
}

Engine::RoutineHandle EasyBehaviour::RunAfterFrame(std::function<void()> action, int frames) {
  if (!BelongsToActiveNode()) return {};
  return RunAfterFrame(*this, frames, std::move(action));
}

Engine::RoutineHandle EasyBehaviour::SafeStopRoutine(Engine::RoutineHandle handle) {
  if (!handle.IsEmpty()) StopRoutine(handle);
  // Returning an empty handle lets the caller stop and reset its field in one assignment.
  return {};
}

void EasyBehaviour::DestroyChildren(int count) {
  Engine::GameObject* self = gameObject();
  const int n = std::min<int>(count, static_cast<int>(self->childCount()));
  // Ascending indexes rely on Destroy leaving the child list unchanged during the loop. A count
  // above the number of children is capped, and a negative one destroys nothing.
  for (int i = 0; i < n; ++i) world().Destroy(self->GetChild(static_cast<std::size_t>(i)));
}

Engine::RoutineHandle EasyBehaviour::RoutineAnimate(float duration,
                                                    std::function<void(float, float)> preFrame,
                                                    std::function<void()> onComplete) {
  return StartRoutine(Animate(&world(), duration, std::move(preFrame), std::move(onComplete)));
}

void EasyBehaviour::DestroyEx(Engine::GameObject* obj) { world().Destroy(obj); }

}  // namespace Zara::Dev
