// Why a rewarded video is asked for; reported with its analytics events.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class RewardVideoType : int32_t {
  none = 0,
  win_page = 1,
  insufficient_coin_magic = 2,
  insufficient_coin_shuffle = 3,
  insufficient_coin_hint = 4,
  insufficient_coin_undo = 5,
};

}  // namespace Dev::Klondike
