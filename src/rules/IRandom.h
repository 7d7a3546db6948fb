// The random source the rules draw from (random boards, the shuffle). The application
// hands in its own generator; the rules never seed or own one.
#pragma once

namespace Dev::Klondike {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // A uniformly distributed integer in [minInclusive, maxExclusive); minInclusive when
  // the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace Dev::Klondike
