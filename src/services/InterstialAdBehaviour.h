// When an interstitial follows a win, as the ad rules decide it from the country and the
// player's wins.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class InterstialAdBehaviour : int32_t {
  None = 0,
  instantly_when_close_win_dialog = 1,    // when the player leaves the victory dialog
  delay1p3_seconds_after_win_dialog = 2,  // 1.3 seconds after the dialog's buttons appear
};

}  // namespace Dev::Klondike
