// Small file helpers for the player's files.
#pragma once

#include <optional>
#include <string>

namespace Zara::Dev::IO {

class IoUtil {
 public:
  // The file's text, or none when it cannot be read.
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Creates the folder that will hold the file when it is missing; false on failure.
  static bool CreateParentDir(const std::string& path);
  static std::string MakeDirForFile(const std::string& path);
};

}  // namespace Zara::Dev::IO
