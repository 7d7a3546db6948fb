/*
 * Forwards whole-file reads to the atomic file code and makes the folders a path needs before
 * writing.
 */
#include "IoUtil.h"

#include <filesystem>

#include "AtomicFile.h"

namespace Zara::Dev::IO {

std::optional<std::string> IoUtil::ReadAllText(const std::string& path) {
  return ::Dev::Klondike::ReadWholeFile(path);
}

bool IoUtil::CreateParentDir(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as save.json has no parent, so there is nothing to create.
  if (parent.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(parent, error);
  return !error;
}

std::string IoUtil::MakeDirForFile(const std::string& path) {
  CreateParentDir(path);
  return path;
}

}  // namespace Zara::Dev::IO
