// Owns every running routine and resumes them once per frame (after Update, before tweens
// and LateUpdate). Holds a weak handle to each host: a routine whose host was destroyed or
// left the active hierarchy is stopped and its frame freed, never resumed. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Routine.h"
#include "RoutineHandle.h"
#include "WeakRef.h"

namespace Engine {

class Behaviour;
class Clock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait before returning. An exception thrown by a
  // routine ends it and propagates to the caller of Start or of the frame.
  RoutineHandle Start(Behaviour& host, Routine routine);
  // Stopping an empty, finished or unknown handle does nothing. A routine may stop itself.
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& host);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;
  // Real seconds until the earliest routine wants to resume: 0 when one waits for frames
  // or a condition (checked every frame), none when nothing waits or only on paused time.
  std::optional<double> SecondsUntilNextResume() const;

  void Tick();

 private:
  struct Entry {
    Routine::Handle root;
    WeakRef<Behaviour> host;
    const Behaviour* hostKey;
    std::uint32_t id;
    bool stopped;
    bool running;
  };

  void Step(std::size_t index);
  bool IsReady(const Routine::promise_type& promise) const;
  void Arm(Routine::promise_type& promise) const;
  void Finish(std::size_t index);
  void Compact();
  Entry* FindEntry(std::uint32_t id);
  const Entry* FindEntry(std::uint32_t id) const;

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::uint32_t lastId_ = 0;
  int depth_ = 0;
  bool hasFinished_ = false;
};

}  // namespace Engine
