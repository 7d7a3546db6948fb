// Handle to a running routine, returned by Behaviour::StartRoutine. Empty (id 0) when
// nothing was started. Stopping through a stale handle does nothing.
#pragma once

#include <cstdint>

namespace Engine {

struct RoutineHandle {
  std::uint32_t id = 0;
  constexpr bool IsEmpty() const { return id == 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
