// The game program: resolves its folders, opens the player's stores and the screen (a
// window or an offscreen surface), registers the scenes, starts the splash scene that
// holds the game context, runs the frame loop, and on the way out prints the report and
// saves everything. Main thread only.
#pragma once

#include "AppOptions.h"

namespace Dev::Klondike {

// The process's exit code: 0, or 1 when the content or the screen cannot be opened.
int RunKlondike(const AppOptions& options);

}  // namespace Dev::Klondike
