// Crash-safe whole-file writes of the player's files: the text goes to a temporary file of
// a name no other writer uses, is flushed to the disk, renamed over the target, and the
// folder is flushed too, so that after a crash the old file or the new one is there, never a
// torn mix, and two programs on one folder never write into each other's temporary file.
// Standard library and the operating system's file calls only; any thread.
#pragma once

#include <string>

namespace Zara::Dev::IO {

struct WriteResult {
  bool ok = false;
  std::string error;  // why not, in plain words a player understands; empty when ok
  explicit operator bool() const { return ok; }
};

WriteResult WriteFileAtomically(const std::string& path, const std::string& text);

// Plain words for a failed file call ("the disk is full"), from its error number.
std::string PlainFileError(int errorNumber);

}  // namespace Zara::Dev::IO
