// Marks of the start's phases, to see where the time to the first picture goes. Off unless
// the environment has KLONDIKE_TRACE_START or Enable() is called (--trace-start); then each
// mark prints "start-trace NS PHASE" to the standard error, NS on the monotonic clock, the
// one a measuring script reads too. Only the first mark of a phase is printed. Any thread.
#pragma once

#include <string_view>

namespace Engine::StartTrace {

void Enable();
bool Enabled();
void Mark(std::string_view phase);

}  // namespace Engine::StartTrace
