// The desktop's analytics and install-attribution services: each event becomes one JSON
// object on its own line, {"time": …, "event": NAME, "params": {"para_1": …}} with the
// parameters in their order, appended to "analytics.jsonl" in the data folder; past a size
// limit the file moves aside to "analytics.1.jsonl" (replacing the older one). When an
// uploader is given, every line is also posted. Owns the open file. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "AnalyticsUploader.h"
#include "IAnalyticsSink.h"

namespace Zara::Dev {

class JsonLinesAnalyticsSink final : public IAnalyticsSink {
 public:
  static constexpr const char* file_name = "analytics.jsonl";
  static constexpr const char* rotated_file_name = "analytics.1.jsonl";
  static constexpr std::uintmax_t default_max_bytes = 4u * 1024u * 1024u;

  explicit JsonLinesAnalyticsSink(std::filesystem::path dataDir,
                                  std::uintmax_t maxBytes = default_max_bytes);

  void LogEvent(const std::string& name, const EventParams& params) override;
  void TrackAttribution(const std::string& token) override;

  // Also posts every line; none to stop.
  void SetUploader(std::unique_ptr<AnalyticsUploader> value) { uploader = std::move(value); }
  const AnalyticsUploader* Uploader() const { return uploader.get(); }
  std::size_t Written() const { return written; }
  // The clock of the time stamps (the system clock by default).
  std::function<std::chrono::system_clock::time_point()> clock = &std::chrono::system_clock::now;

  // The stamp of that moment: UTC to the millisecond, "2026-12-23T22:05:09.123Z".
  static std::string TimeText(std::chrono::system_clock::time_point when);

 private:
  void Append(const std::string& line);
  void RotateWhenFull(std::size_t nextLine);

  std::filesystem::path file;
  std::uintmax_t maxBytes;
  std::ofstream out;
  std::uintmax_t size = 0;
  std::size_t written = 0;
  bool failed = false;
  std::unique_ptr<AnalyticsUploader> uploader;
};

}  // namespace Zara::Dev
