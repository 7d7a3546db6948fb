// A small, fast, seedable generator (PCG-XSH-RR) with ranges that give the same numbers
// on every platform, so a seed names the same deal everywhere.
#pragma once

#include <cstdint>

#include "IRandom.h"

namespace Dev::Klondike {

class Pcg32 final : public IRandom {
 public:
  explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
  }

  // Rejection sampling keeps the range free of modulo bias.
  int Range(int minInclusive, int maxExclusive) override {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint32_t limit = (0U - span) % span;
    uint32_t r = Next();
    while (r < limit) r = Next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
  }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
  uint64_t state = 0;
};

}  // namespace Dev::Klondike
