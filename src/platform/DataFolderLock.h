// Keeps a second copy of the game off a data folder another copy is using: the running
// game holds an advisory lock on one file of the folder for its whole run, and the
// operating system drops it when the program ends, however it ends (a kill too). Owns the
// open lock file. Operating system file calls only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Zara::Dev {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "klondike.lock";

  // The lock, or none with error saying in plain words why the game may not start.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace Zara::Dev
