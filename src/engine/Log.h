// The engine's log: one line per event, to the console and, once a folder is given, to a
// rotating file there. A thin face over spdlog so callers need not include it.
// Safe to call from any thread; SetSink is for tests and is not meant to race with logging.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Engine::Log {

enum class Level : int { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void Write(Level level, std::string_view line);
inline void Debug(std::string_view line) { Write(Level::Debug, line); }
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warn(std::string_view line) { Write(Level::Warn, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

// Adds a rotating file "engine.log" in the folder (created when missing). False when the
// file cannot be opened; the console keeps working.
bool OpenFile(const std::filesystem::path& folder);

// Every line also goes to the sink (empty to remove it); lets a test see what was logged.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);

}  // namespace Engine::Log
