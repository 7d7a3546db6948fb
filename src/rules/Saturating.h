// Counters of a deal and of the player's lifetime stop at their type's limits instead of
// wrapping: a long life, or a damaged file read within its range, must never overflow a
// counter (undefined behaviour for signed integers). Standard library only.
#pragma once

#include <limits>
#include <type_traits>

namespace Dev::Klondike {

template <class T>
constexpr T SaturatingAdd(T value, T step) {
  static_assert(std::is_integral_v<T>);
  constexpr T high = std::numeric_limits<T>::max();
  constexpr T low = std::numeric_limits<T>::min();
  if (step > 0 && value > high - step) return high;
  if (step < 0 && value < low - step) return low;
  return static_cast<T>(value + step);
}

}  // namespace Dev::Klondike
