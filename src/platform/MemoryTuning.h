// How the desktop's allocator treats the game's large, short-lived blocks (decoded
// pictures, downloaded bundles): handed back to the system as soon as they are freed, so
// the resident memory follows what the game holds. Process-wide; call once at start-up.
#pragma once

namespace Zara::Dev {

void ReturnLargeBlocksToSystem();

}  // namespace Zara::Dev
