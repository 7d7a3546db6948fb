// A deal chosen on the command line (a seed, a level) replaces the saved game; an
// unfinished saved game is first kept beside it as lastGame.data.previous, so that trying a
// deal never silently costs the player the game they were playing. Reads and copies files
// of the data folder only.
#pragma once

#include <string>

namespace Dev::Klondike {

inline constexpr const char* kPreviousGameSuffix = ".previous";

// Keeps the saved game at path as path + ".previous" when it holds an unfinished deal;
// true when it did (and logged it).
bool KeepUnfinishedGame(const std::string& path);

}  // namespace Dev::Klondike
