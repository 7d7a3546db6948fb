// The application's random generator (PCG32): seedable, integer ranges with an exclusive
// upper bound and float ranges with an inclusive one, as the game's rules use them.
// Owns only its state; one instance per World. Main thread only.
#pragma once

#include <cstdint>

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((~rot + 1u) & 31u));
  }

  // [min, max); returns min when the range is empty or reversed.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = (0u - span) % span;
    std::uint32_t r = Next();
    while (r < limit) r = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + (r % span));
  }

  // [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * Value(); }

  // [0, 1], both ends included.
  float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u); }

 private:
  static constexpr std::uint64_t increment = 1442695040888963407ULL;
  std::uint64_t state_ = 0;
};

}  // namespace Engine
