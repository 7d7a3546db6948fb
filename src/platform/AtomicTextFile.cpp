/*
 * Adapts the bounded read and the atomic write to filesystem paths, passing on the outcome without
 * the reason.
 */
#include "AtomicTextFile.h"

#include "AtomicWrite.h"
#include "BoundedFile.h"

namespace Zara::Dev {

bool AtomicTextFile::Write(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  // The error goes unchecked because the write fails by itself if the folder is missing.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  return IO::WriteFileAtomically(file.string(), text).ok;
}

std::optional<std::string> AtomicTextFile::Read(const std::filesystem::path& file) {
  return IO::ReadRegularFile(file.string()).text;
}

}  // namespace Zara::Dev
