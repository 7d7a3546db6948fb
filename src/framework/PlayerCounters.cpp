/*
 * Changes each balance by reading it, adding within bounds and writing it back through GameData.
 */
#include "PlayerCounters.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "GameData.h"

namespace Dev::Klondike {

int PlayerCounters::SaturatingAdd(int value, int delta) {
  // Summing in 64 bits avoids int overflow before the clamp: 30 - 50 becomes 0, and 2147483647 + 1
  // stays 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void PlayerCounters::AddCoins(int delta) {
  GameData& data = GameData::Instance();
  data.SetCoinCount(SaturatingAdd(data.CoinCount(), delta));
}

void PlayerCounters::AddIntelligence(int delta) {
  GameData& data = GameData::Instance();
  data.SetIntelligence(SaturatingAdd(data.Intelligence(), delta));
}

}  // namespace Dev::Klondike
