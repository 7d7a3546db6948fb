// The kinds of card movement, named after the piles a record goes from and to.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class CardTransformType : int32_t {
  empty = 0,
  stock_to_waste = 1,
  waste_to_stock = 2,
  waste_to_foundation = 3,
  waste_to_tableau = 4,
  tableau_to_tableau = 5,
  tableau_to_foundation = 6,
  foundation_to_tableau = 7,
  foundation_to_foundation = 8,
  stock_to_foundation = 9,
};

}  // namespace Dev::Klondike
