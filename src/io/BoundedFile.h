// Reads a whole file that came from outside the program (the player's data folder, the
// installed content, a path on the command line) safely: regular files only, never more
// than a size cap, never blocking on a pipe or a device. Owns nothing; standard library
// and the operating system's file calls only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Zara::Dev::IO {

// Large enough for any file the game writes or ships; a saved game is a few hundred KB.
inline constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

struct FileText {
  std::optional<std::string> text;  // none when the file could not be read
  std::string error;                // why, in plain words; empty on success
};

// The file's bytes, when it is a regular file of at most maxBytes bytes.
FileText ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

}  // namespace Zara::Dev::IO
