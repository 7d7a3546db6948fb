// Whole-file reads and crash-safe whole-file writes for the player's files, as the rules
// name them; both go through the bounded reader and the atomic writer of io (a temporary
// file of its own, flushed, renamed over the target, the folder flushed).
#pragma once

#include <optional>
#include <string>

namespace Dev::Klondike {

// A regular file of at most the common size cap; none for anything else.
std::optional<std::string> ReadWholeFile(const std::string& path);
// False when the file could not be written whole; why then says so in plain words.
bool WriteFileAtomically(const std::string& path, const std::string& text,
                         std::string* why = nullptr);

}  // namespace Dev::Klondike
