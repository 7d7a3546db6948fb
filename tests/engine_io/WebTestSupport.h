// Runs the main loop's task queue until a condition holds or a generous deadline passes.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/TaskQueue.h"

namespace EngineIoTest {

inline bool PumpUntil(Engine::TaskQueue& tasks, const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    tasks.Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Loopback must never go through a proxy set for the machine.
inline void NoProxies() {
  for (const char* name :
       {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    ::unsetenv(name);
  }
}

}  // namespace EngineIoTest
