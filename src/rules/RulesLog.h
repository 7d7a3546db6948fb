// Where the rules write their log lines. The application points this at the engine's
// log; without a sink the lines are dropped (tools and tests stay quiet).
#pragma once

#include <functional>
#include <string_view>

namespace Dev::Klondike {

using LogSink = std::function<void(std::string_view line)>;

void SetLogSink(LogSink sink);
void Log(std::string_view line);

}  // namespace Dev::Klondike
