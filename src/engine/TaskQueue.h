// First-in first-out queue of actions that any thread may fill and the main loop drains
// once per frame (the only way into the main loop from other threads). Owns the queued
// actions until they run. Thread-safe for Append, which also wakes a main loop asleep in
// its event wait; Drain runs on the main thread only.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

class TaskQueue {
 public:
  void Append(std::function<void()> action) {
    if (!action) return;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(action));
    }
    if (auto wake = waker_.load()) wake();
  }

  // Set by the window while it waits for events; any thread may call it. Null: no one sleeps.
  static void SetWaker(void (*wake)()) { waker_.store(wake); }

  // Returns an action that, called from any thread, queues the given one.
  std::function<void()> MakeQueuing(std::function<void()> action) {
    return [this, action = std::move(action)] { Append(action); };
  }

  // Runs actions until the queue is empty, including ones they queue meanwhile.
  // The lock is not held while an action runs, so actions may queue more.
  void Drain() {
    for (;;) {
      std::function<void()> next;
      {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      next();
    }
  }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  static inline std::atomic<void (*)()> waker_{nullptr};
};

}  // namespace Engine
