/*
 * Replaces a file's contents by writing a sibling file first and renaming it over the target. The
 * file helpers report failure as an errno value, with 0 for success, and WriteFileAtomically alone
 * turns that number into a WriteResult with words. WriteAndSync and SyncFolder exist in two
 * versions, chosen at compile time by whether the system has unistd.h. The order is fixed: data,
 * rename, then folder.
 */
#include "AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define KLONDIKE_POSIX_FILES 1
#endif

namespace Zara::Dev::IO {

std::string PlainFileError(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return "the disk is full";
#ifdef EDQUOT
    // Not every platform defines this code, hence the guard around the case.
    case EDQUOT:
      return "the disk quota is used up";
#endif
    case EFBIG:
      return "the file would be too large";
    case EROFS:
      return "the data folder is on a read-only disk";
    case EACCES:
    case EPERM:
      return "the data folder may not be written to";
    case ENOENT:
    case ENOTDIR:
      return "the data folder does not exist";
    case EIO:
      return "the disk reported an error";
    default:
      return std::strerror(errorNumber);
  }
}

namespace {

// pid and a counter: unique among the programs and threads writing into one folder.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
#ifdef KLONDIKE_POSIX_FILES
  const long pid = static_cast<long>(::getpid());
#else
  const long pid = 0;
#endif
  // The temporary name stays in the target's folder because a rename cannot cross file systems.
  // For "save.json", pid 412 and a first write it is "save.json.tmp-412-1".
  return path + ".tmp-" + std::to_string(pid) + "-" + std::to_string(++counter);
}

WriteResult Failed(int errorNumber) { return WriteResult{false, PlainFileError(errorNumber)}; }

#ifdef KLONDIKE_POSIX_FILES

int WriteAndSync(const std::string& path, const std::string& text) {
  // O_EXCL makes the open fail if the name is already taken, instead of writing into that file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int failure = 0;
  for (std::size_t done = 0; done < text.size() && failure == 0;) {
    // A write may take only part of the text: if 4 of 10 bytes go out, the next round starts at
    // offset 4 with 6 left.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as an I/O error, since retrying it could loop forever.
    if (n < 0)
      failure = errno;
    else if (n == 0)
      failure = EIO;
    else
      done += static_cast<std::size_t>(n);
  }
  // Must come before the rename, or a crash could leave the new name on data that never reached
  // the disk.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  // Closing can report a late write error, but an earlier failure is kept as the cause.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

// A rename is durable only once the folder that holds the name is on the disk too.
// Some file systems cannot sync a folder (EINVAL): their rename is as durable as it gets.
int SyncFolder(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent part, so the current folder is synced.
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int failure = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return failure;
}

#else

int WriteAndSync(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return errno;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The call stands left of && so that it runs even after a failed write; the same order below
  // makes sure the file gets closed.
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok ? 0 : (errno != 0 ? errno : EIO);
}

int SyncFolder(const std::string&) { return 0; }

#endif

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = TemporaryName(path);
  std::error_code ignored;
  if (const int failure = WriteAndSync(temporary, text); failure != 0) {
    std::filesystem::remove(temporary, ignored);
    return Failed(failure);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved at once, because the removal below may change errno.
    const int failure = errno;
    std::filesystem::remove(temporary, ignored);
    return Failed(failure);
  }
  // The rename has already happened here, so a failure reported from this step does not mean the
  // old contents are still in place.
  if (const int failure = SyncFolder(path); failure != 0) return Failed(failure);
  return WriteResult{true, {}};
}

}  // namespace Zara::Dev::IO
