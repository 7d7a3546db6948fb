/*
 * Gates a locked set of already printed phases behind one atomic flag, so a mark made while
 * tracing is off returns before reading the clock or locking.
 */
#include "StartTrace.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace Engine::StartTrace {

namespace {

std::atomic<bool>& Flag() {
  static std::atomic<bool> on{std::getenv("KLONDIKE_TRACE_START") != nullptr};
  return on;
}

}  // namespace

void Enable() { Flag() = true; }

bool Enabled() { return Flag(); }

void Mark(std::string_view phase) {
  if (!Enabled()) return;
  // Read before taking the lock, so waiting for another thread does not delay the time.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  static std::mutex lock;
  static std::set<std::string, std::less<>> seen;
  const std::lock_guard<std::mutex> hold(lock);
  if (!seen.emplace(phase).second) return;
  const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  std::fprintf(stderr, "start-trace %lld %.*s\n", ns, static_cast<int>(phase.size()), phase.data());
  std::fflush(stderr);
}

}  // namespace Engine::StartTrace
