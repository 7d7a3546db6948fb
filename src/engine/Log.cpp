#include "Log.h"

#include "Refusal.h"

#include <memory>
#include <mutex>
#include <system_error>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Log {

namespace {

// The engine's refusals join the log as warnings once the log is part of the program.
const bool refusalsLogged = (SetRefusalHandler([](std::string_view line) { Warn(line); }), true);

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  Sink sink;
};

State& Shared() {
  static State state;
  return state;
}

spdlog::logger& Logger(State& state) {
  if (!state.logger) {
    state.logger = std::make_shared<spdlog::logger>(
        "engine", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    state.logger->set_level(spdlog::level::debug);
    state.logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
  }
  return *state.logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  Logger(state).log(ToSpd(level), "{}", line);
  if (state.sink) state.sink(level, line);
}

bool OpenFile(const std::filesystem::path& folder) {
  constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  constexpr std::size_t kKeptFiles = 3;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  try {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
        (folder / "engine.log").string(), kMaxFileBytes, kKeptFiles);
    Logger(state).sinks().push_back(std::move(file));
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void SetSink(Sink sink) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace Engine::Log
