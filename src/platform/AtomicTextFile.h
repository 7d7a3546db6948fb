// Crash-safe whole-file writes for the stand-ins' files in the data folder: the text goes
// to a temporary file beside the target, is flushed to the disk and renamed over it, so
// either the old file or the new one survives a crash. Any thread; one writer per file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Zara::Dev {

class AtomicTextFile {
 public:
  // False (logged by the caller) when the file could not be written whole.
  static bool Write(const std::filesystem::path& file, const std::string& text);
  // The whole text, or none when the file cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace Zara::Dev
