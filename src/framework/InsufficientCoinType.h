// Which tool the coins did not cover: the play screen's shortage, the rewarded video's type.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class InsufficientCoinType : std::int32_t {
  None = 0,
  Magic = 1,
  Shuffle = 2,
  Hint = 3,
  Undo = 4
};

}  // namespace Dev::Klondike
