// A routine: a C++20 coroutine started on a host behaviour (Behaviour::StartRoutine) and
// resumed by the frame loop. Inside one, co_await Wait(seconds), WaitUnscaled(seconds),
// NextFrame(), WaitFrames(n), WaitUntil(condition), or another Routine (runs it to its end
// first). Owns its coroutine frame until handed to the scheduler. Main thread only.
//
// Write routines as member functions or free functions taking their inputs by value;
// a lambda coroutine's captures die with the lambda object, not with the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

enum class RoutineWait : std::int32_t {
  None = 0,
  Frames = 1,
  Seconds = 2,
  UnscaledSeconds = 3,
  Until = 4,
  Child = 5,
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double amount = 0.0;    // seconds or frames, as asked
    double resumeAt = 0.0;  // armed by the scheduler: time or frame number
    bool armed = false;
    std::function<bool()> until;
    Handle child{};
    Handle parent{};
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs the child first; the parent resumes in the
  // same frame the child ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      child.promise().parent = parent;
      parent.promise().child = child;
      parent.promise().wait = RoutineWait::Child;
      parent.promise().armed = false;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() & noexcept { return {handle_}; }
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

// What a routine waits for; the scheduler arms it against the clock when it suspends.
struct RoutineAwaiter {
  RoutineWait kind;
  double amount = 0.0;
  std::function<bool()> until;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) noexcept {
    auto& promise = handle.promise();
    promise.wait = kind;
    promise.amount = amount;
    promise.until = std::move(until);
    promise.armed = false;
  }
  void await_resume() const noexcept {}
};

// Game time: scaled by the clock's time scale, so it stops while paused.
inline RoutineAwaiter Wait(float seconds) { return {RoutineWait::Seconds, seconds, {}}; }
inline RoutineAwaiter WaitUnscaled(float seconds) {
  return {RoutineWait::UnscaledSeconds, seconds, {}};
}
inline RoutineAwaiter NextFrame() { return {RoutineWait::Frames, 1.0, {}}; }
// Fewer than one frame counts as one.
inline RoutineAwaiter WaitFrames(int frames) {
  return {RoutineWait::Frames, frames < 1 ? 1.0 : frames, {}};
}
// Checked once per frame from the next frame on; a null condition resumes next frame.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Until, 0.0, std::move(condition)};
}

}  // namespace Engine
