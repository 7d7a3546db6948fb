// Where a card lies and which way up: pile, index from the bottom, face.
// Plain value type used in move records and saved games.
#pragma once

#include <string>

#include "ParentType.h"

namespace Dev::Klondike {

struct CardStatus {
  bool faceUp = false;
  ParentType type = ParentType::None;
  int index = 0;

  static bool Same(const CardStatus& a, const CardStatus& b) {
    return a.faceUp == b.faceUp && a.type == b.type && a.index == b.index;
  }

  // Diagnostics only: face as 1/0, pile number and index, without separators.
  std::string ToFileStr() const {
    return std::string(faceUp ? "1" : "0") + std::to_string(static_cast<int>(type)) +
           std::to_string(index);
  }
};

}  // namespace Dev::Klondike
