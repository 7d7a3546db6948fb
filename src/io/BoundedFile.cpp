/*
 * Loads a regular file into a string under a size cap, reporting trouble as a FileText without
 * text. Where unistd.h exists, ReadRegularFile opens the file, examines the open descriptor and
 * lets ReadOpened do the reading; elsewhere the standard library checks the path and a stream
 * reads it.
 */
#include "BoundedFile.h"

#include <cerrno>
#include <cstring>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KLONDIKE_POSIX_FILES 1
#else
#include <filesystem>
#include <fstream>
#endif

namespace Zara::Dev::IO {

namespace {

FileText Failure(const std::string& path, const std::string& why) {
  return FileText{std::nullopt, path + " " + why};
}

}  // namespace

#ifdef KLONDIKE_POSIX_FILES

namespace {

// Reads at most maxBytes + 1 bytes, so that a file that grew past the cap is noticed.
FileText ReadOpened(int fd, const std::string& path, std::size_t maxBytes, std::size_t hint) {
  std::string text;
  // One byte more than the expected size lets the end be seen without growing the buffer: for 100
  // bytes the buffer is 101, the first read can take 100 and the next finds the end in the spare
  // byte.
  text.resize(hint < maxBytes ? hint + 1 : maxBytes + 1);
  std::size_t done = 0;
  while (done <= maxBytes) {
    // A full buffer must grow before reading, since a read of zero bytes returns 0 and would pass
    // for the end of the file.
    if (done == text.size())
      text.resize(text.size() < maxBytes / 2 ? text.size() * 2 : maxBytes + 1);
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(path, std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxBytes) {
    return Failure(path, "is larger than " + std::to_string(maxBytes) + " bytes");
  }
  text.resize(done);
  return FileText{std::move(text), {}};
}

}  // namespace

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a pipe returns at once; the type check below refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure(path, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat info {};
  FileText result;
  // Examines the descriptor rather than the path, so the file checked is the very file that is
  // read.
  if (::fstat(fd, &info) != 0) {
    result = Failure(path, std::string("cannot be examined: ") + std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    result = Failure(path, "is not a regular file");
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result = Failure(path, "is larger than " + std::to_string(maxBytes) + " bytes");
  } else {
    // The size is only a hint from here on; ReadOpened enforces the cap again in case the file
    // grows meanwhile.
    result = ReadOpened(fd, path, maxBytes, static_cast<std::size_t>(info.st_size));
  }
  ::close(fd);
  return result;
}

#else

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Failure(path, "is not a regular file");
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > maxBytes) {
    return Failure(path, "is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A file that shrank after it was measured makes this read fail, so no text padded with zero
  // bytes is returned.
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    return Failure(path, "cannot be read");
  return FileText{std::move(text), {}};
}

#endif

}  // namespace Zara::Dev::IO
