// The base of every scene behaviour of the game: safe toggles and invocations, delayed
// and per-frame actions as routines on a host, a timed animation routine, and lookups.
// Routines started here stop with their host, as every routine does.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/RoutineHandle.h"

namespace Zara::Dev {

class EasyBehaviour : public Engine::Behaviour {
 public:
  static Engine::Rect GetRect(const Engine::GameObject& obj);
  static bool IsEmpty(const std::string* s) { return !s || s->empty(); }
  static bool IsEmpty(const std::string& s) { return s.empty(); }

  template <class F, class... Args>
  static void SafeInvoke(const F& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }
  static void SafeEnable(Engine::Behaviour* behaviour, bool enable);
  static void SafeActive(Engine::GameObject* obj, bool active);

  // Every ancestor up to the root is active; the object's own flag is not looked at.
  bool BelongsToActiveNode() const;

  static Engine::RoutineHandle DelayInvoke(Engine::Behaviour& host, float delay,
                                           std::function<void()> action);
  Engine::RoutineHandle DelayInvoke(float delay, std::function<void()> action);
  // One frame when frames is below 2.
  static Engine::RoutineHandle RunAfterFrame(Engine::Behaviour& host, int frames,
                                             std::function<void()> action);
  Engine::RoutineHandle RunAfterFrame(std::function<void()> action, int frames);
  // Always returns an empty handle, for the caller to store back.
  Engine::RoutineHandle SafeStopRoutine(Engine::RoutineHandle handle);

  void DestroyChildren(int count);
  // Each frame: elapsed += frame time, clamped to duration, then preFrame(elapsed,
  // elapsed / duration); after the frame that reached duration, onComplete. A duration of
  // 0 or less ends at once and calls neither.
  Engine::RoutineHandle RoutineAnimate(float duration, std::function<void(float, float)> preFrame,
                                       std::function<void()> onComplete);
  void DestroyEx(Engine::GameObject* obj);

  template <class T>
  static T* FindInParents(const Engine::GameObject* obj) {
    return obj ? obj->GetComponentInParent<T>() : nullptr;
  }
};

}  // namespace Zara::Dev
