/*
 * Takes an exclusive flock on a file in the data folder and holds it for as long as the returned
 * object lives. The lock, not the file's existence, marks the folder as in use, so a leftover file
 * does no harm.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zara::Dev {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
  // lock after it ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may change errno.
    const int failure = errno;
    ::close(fd);
    error = failure == EWOULDBLOCK
                ? "another copy of the game is already running on the data folder " +
                      folder.string() + "; close it first, or give this one another --data-dir"
                : "cannot lock " + file.string() + ": " + std::strerror(failure);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace Zara::Dev
