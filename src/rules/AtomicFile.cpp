#include "AtomicFile.h"

#include "BoundedFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KLONDIKE_HAS_FSYNC 1
#endif

namespace Dev::Klondike {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  return Zara::Dev::IO::ReadRegularFile(path).text;
}

namespace {

bool WriteAndSync(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
#ifdef KLONDIKE_HAS_FSYNC
  ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  std::error_code error;
  if (!WriteAndSync(temporary, text)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace Dev::Klondike
