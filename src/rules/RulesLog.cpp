/*
 * Keeps one sink in a function-local static, so logging works even during static initialisation.
 */
#include "RulesLog.h"

#include <utility>

namespace Dev::Klondike {

namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void Log(std::string_view line) {
  if (Sink()) Sink()(line);
}

}  // namespace Dev::Klondike
