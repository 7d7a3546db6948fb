// The thirteen piles of the table by number; the numbers are the ones stored in files.
// Plain value type; no dependencies.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class ParentType : int32_t {
  None = 0,
  F1 = 1,
  F2 = 2,
  F3 = 3,
  F4 = 4,
  Waste = 5,
  Stock = 6,
  T1 = 7,
  T2 = 8,
  T3 = 9,
  T4 = 10,
  T5 = 11,
  T6 = 12,
  T7 = 13,
};

inline constexpr int kFoundationCount = 4;
inline constexpr int kTableauCount = 7;
inline constexpr int kPileCount = 13;

constexpr bool IsFoundationType(ParentType type) {
  return type >= ParentType::F1 && type <= ParentType::F4;
}

constexpr bool IsTableauType(ParentType type) {
  return type >= ParentType::T1 && type <= ParentType::T7;
}

// True for the thirteen real piles, false for None and for numbers outside the table.
constexpr bool IsPileType(ParentType type) {
  return type >= ParentType::F1 && type <= ParentType::T7;
}

}  // namespace Dev::Klondike
