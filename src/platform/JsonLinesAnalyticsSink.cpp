/*
 * Turns events and attribution tokens into time-stamped JSON lines. Both logging calls build an
 * object and pass its text to Append, which rotates a full file, opens the stream when needed,
 * writes and flushes, and then hands the same line to the uploader if there is one.
 */
#include "JsonLinesAnalyticsSink.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace Zara::Dev {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataDir,
                                               std::uintmax_t maxBytes)
    : file(std::move(dataDir) / file_name), maxBytes(maxBytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  size = std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
  // On failure file_size returns the largest value, so the count is reset to zero.
  if (error) size = 0;
}

std::string JsonLinesAnalyticsSink::TimeText(std::chrono::system_clock::time_point when) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  // For 1500 milliseconds this gives second 1 and leaves 500, so the text is
  // 1970-01-01T00:00:01.500Z.
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis % 1000));
  return text;
}

void JsonLinesAnalyticsSink::LogEvent(const std::string& name, const EventParams& params) {
  nlohmann::ordered_json line;
  line["time"] = TimeText(clock());
  line["event"] = name;
  // Set first so that an event without parameters gets an empty object and not null.
  line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) line["params"][key] = value;
  // Replacement keeps a stray invalid byte from ending the game.
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::TrackAttribution(const std::string& token) {
  nlohmann::ordered_json line;
  line["time"] = TimeText(clock());
  line["attribution"] = token;
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::Append(const std::string& line) {
  RotateWhenFull(line.size() + 1);
  // One failed opening stops further tries and warnings until a rotation clears the flag.
  if (!out.is_open() && !failed) {
    out.open(file, std::ios::binary | std::ios::app);
    failed = !out.is_open();
    if (failed) Engine::Log::Warn("analytics: cannot open the events file; events go unwritten");
  }
  if (out.is_open()) {
    out << line << '\n';
    out.flush();
    size += line.size() + 1;
    ++written;
  }
  if (uploader) uploader->Enqueue(line);
}

// An empty file takes even a line over the limit. With a limit of 100 and 90 bytes stored, 10 more
// fit but 11 rotate.
void JsonLinesAnalyticsSink::RotateWhenFull(std::size_t nextLine) {
  if (size == 0 || size + nextLine <= maxBytes) return;
  out.close();
  std::error_code error;
  std::filesystem::rename(file, file.parent_path() / rotated_file_name, error);
  if (error) std::filesystem::remove(file, error);  // never grow past the limit
  size = 0;
  failed = false;
}

}  // namespace Zara::Dev
