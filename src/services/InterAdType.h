// Why an interstitial is asked for; reported with its analytics events.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class InterAdType : int32_t {
  none = 0,
  _1_3s_after_win_page = 1,
  win_to_game = 2,
  restart_game = 3,
};

}  // namespace Dev::Klondike
