/*
 * Runs coroutines in steps, from one wait to the next. Start and Tick both resume a routine
 * through Step, which turns the wait it stops at into a due time that later ticks compare with the
 * clock. Resumed code may call back into the scheduler, so removal has two phases: Finish destroys
 * the frame and marks the entry, and Compact erases marked entries once no Start or Tick is on the
 * stack. Until then indices into entries_ stay valid, while references may not, because a nested
 * Start can reallocate the vector.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "Behaviour.h"
#include "Clock.h"
#include "GameObject.h"
#include "Refusal.h"

namespace Engine {

namespace {

// Frame times are sums of float steps; a wait of 0.2 s must end on frame 12, not 13.
constexpr double timeTolerance = 1e-5;

// Follows the child links to the innermost routine, whose wait decides when the chain goes on: if
// A awaits B and B awaits C, this returns C.
Routine::Handle Deepest(Routine::Handle handle) {
  while (handle.promise().child) handle = handle.promise().child;
  return handle;
}

// Counts the Start and Tick calls in progress. The destructor also runs when a routine's exception
// passes through, so a throw cannot leave the count raised and block Compact for good.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

// Finish is the place that destroys frames, so the entries are stopped before the vector goes.
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  const GameObject* object = host.gameObject();
  if (!routine.IsValid()) return {};
  if (object == nullptr || !object->activeInHierarchy()) {
    Refuse(
        "StartRoutine",
        "its host " + Describe(object) + " is not active in the hierarchy, so it would never run",
        "Activate the object (and its parents) first, or start the routine on an active host");
    return {};
  }
  // After the highest value the counter wraps to 0, and the second increment moves it on to 1, so
  // 0 is not given out as an id.
  if (++lastId_ == 0) ++lastId_;
  const std::uint32_t id = lastId_;
  // Release hands the frame to the entry. hostKey is an address for comparison in StopAllOf and is
  // not dereferenced.
  entries_.push_back({routine.Release(), WeakRef<Behaviour>(&host), &host, id, false, false});
  ++host.routineCount_;
  {
    DepthGuard guard(depth_);
    Step(entries_.size() - 1);
  }
  // Erases the entry if the routine already ended in its first step. Inside another Start or a
  // Tick this does nothing, and the outermost call cleans up.
  Compact();
  return {id};
}

bool RoutineScheduler::IsReady(const Routine::promise_type& promise) const {
  switch (promise.wait) {
    case RoutineWait::None:
      return true;
    case RoutineWait::Frames:
      return static_cast<double>(clock_.frameCount()) >= promise.resumeAt;
    case RoutineWait::Seconds:
      return clock_.timeAsDouble() + timeTolerance >= promise.resumeAt;
    case RoutineWait::UnscaledSeconds:
      return clock_.unscaledTimeAsDouble() + timeTolerance >= promise.resumeAt;
    case RoutineWait::Until:
      // An empty condition counts as met, so it cannot block the routine forever.
      return !promise.until || promise.until();
    // The clock does not end this wait: Step resumes the parent when its child is done.
    case RoutineWait::Child:
      return false;
  }
  return true;
}

// Turns a relative wait into an absolute due time: 0.5 s armed at time 3.0 is due at 3.5. While
// armed is set, another call leaves the due time where it is.
void RoutineScheduler::Arm(Routine::promise_type& promise) const {
  if (promise.armed) return;
  promise.armed = true;
  switch (promise.wait) {
    case RoutineWait::Frames:
      promise.resumeAt = static_cast<double>(clock_.frameCount()) + promise.amount;
      break;
    case RoutineWait::Seconds:
      promise.resumeAt = clock_.timeAsDouble() + promise.amount;
      break;
    case RoutineWait::UnscaledSeconds:
      promise.resumeAt = clock_.unscaledTimeAsDouble() + promise.amount;
      break;
    default:
      break;
  }
}

// Resumes the innermost routine and keeps going while children end or start, so a parent
// continues in the same frame its child finishes.
void RoutineScheduler::Step(std::size_t index) {
  if (entries_[index].stopped) return;
  // Tells the stop methods that this frame is executing, so they mark the entry instead of
  // destroying the frame under itself.
  entries_[index].running = true;
  Routine::Handle leaf = Deepest(entries_[index].root);
  for (;;) {
    leaf.resume();  // may start other routines: entries_ may reallocate
    // The routine was stopped during its own resume. It is suspended or done by now, so the end of
    // this method can destroy it.
    if (entries_[index].stopped) break;
    if (leaf.done()) {
      // The local exception_ptr keeps the exception alive while Finish destroys the promise it
      // came from. An error in a nested routine ends the whole chain; the parent is not resumed to
      // handle it.
      if (std::exception_ptr error = leaf.promise().error) {
        entries_[index].running = false;
        Finish(index);
        std::rethrow_exception(error);
      }
      if (leaf == entries_[index].root) break;
      Routine::Handle parent = leaf.promise().parent;
      // Unlinks the finished child so that Deepest stops at the parent from now on, then the loop
      // resumes the parent at once.
      parent.promise().child = {};
      parent.promise().wait = RoutineWait::None;
      leaf = parent;
      continue;
    }
    auto& promise = leaf.promise();
    if (promise.wait == RoutineWait::Child) {
      // A child that was just awaited gets its first run in this same call.
      leaf = promise.child;
      continue;
    }
    Arm(promise);
    break;
  }
  entries_[index].running = false;
  if (entries_[index].stopped || entries_[index].root.done()) Finish(index);
}

std::optional<double> RoutineScheduler::SecondsUntilNextResume() const {
  std::optional<double> soonest;
  auto consider = [&soonest](double seconds) {
    // An overdue wait counts as due now instead of giving a negative time.
    seconds = std::max(seconds, 0.0);
    if (!soonest || seconds < *soonest) soonest = seconds;
  };
  for (const Entry& entry : entries_) {
    if (entry.stopped || !entry.root) continue;
    const Routine::promise_type& promise = Deepest(entry.root).promise();
    if (promise.wait == RoutineWait::Seconds) {
      // Converts game time to real time: 1 s left at a time scale of 0.5 takes 2 real seconds. At
      // scale 0 the wait has no end in sight and is left out, which also avoids dividing by zero.
      if (clock_.timeScale() > 0.0f)
        consider((promise.resumeAt - clock_.timeAsDouble()) / clock_.timeScale());
    } else if (promise.wait == RoutineWait::UnscaledSeconds) {
      consider(promise.resumeAt - clock_.unscaledTimeAsDouble());
    } else {
      consider(0.0);
    }
  }
  return soonest;
}

void RoutineScheduler::Finish(std::size_t index) {
  Entry& entry = entries_[index];
  entry.stopped = true;
  hasFinished_ = true;
  if (!entry.root) return;
  // The entry gives up its handle before the frame is destroyed, so a second Finish returns early
  // and the host's count drops once per routine.
  Routine::Handle root = std::exchange(entry.root, {});
  if (Behaviour* host = entry.host.Get()) --host->routineCount_;
  root.destroy();  // frees nested children through their awaiters
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.IsEmpty()) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.id != handle.id || entry.stopped) continue;
    entry.stopped = true;
    // A running routine is only marked here; Step finishes it when control comes back from the
    // resume.
    if (!entry.running) Finish(i);
    break;
  }
  Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour& host) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.hostKey != &host || entry.stopped) continue;
    entry.stopped = true;
    if (!entry.running) Finish(i);
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].stopped = true;
    if (!entries_[i].running) Finish(i);
  }
  Compact();
}

// A routine that was stopped but is still executing already counts as not running.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* entry = FindEntry(handle.id);
  return entry != nullptr && !entry->stopped;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Tick() {
  {
    DepthGuard guard(depth_);
    const std::size_t count = entries_.size();  // started this frame: from the next one
    // Nested calls may append entries but cannot erase any while the guard is held, so each index
    // below count keeps naming the same routine.
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].stopped) continue;
      const Behaviour* host = entries_[i].host.Get();
      if (host == nullptr || host->gameObject() == nullptr ||
          !host->gameObject()->activeInHierarchy()) {
        Finish(i);
        continue;
      }
      if (IsReady(Deepest(entries_[i].root).promise())) Step(i);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing moves later entries down, which would make an index held by Step or Tick name another
  // routine.
  if (depth_ > 0 || !hasFinished_) return;
  // Both conditions matter: an entry stopped while it runs still has its root, and Step needs it
  // to finish.
  std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.root; });
  hasFinished_ = false;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint32_t id) {
  for (auto& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint32_t id) const {
  for (const auto& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace Engine
