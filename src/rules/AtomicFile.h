// Whole-file reads and crash-safe whole-file writes for the player's files. A write goes
// to a temporary file beside the target, is flushed to the disk and then renamed over
// the target, so the old file or the new one survives a crash, never a torn mix.
#pragma once

#include <optional>
#include <string>

namespace Dev::Klondike {

// A regular file of at most the common size cap; none for anything else.
std::optional<std::string> ReadWholeFile(const std::string& path);
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace Dev::Klondike
