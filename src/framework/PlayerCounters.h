// Adds to the player's ever-counted balances (coins, intelligence) without ever going
// below 0 or past the stored integer's range. Writes through the player data, which
// announces the change. Main thread only.
#pragma once

namespace Dev::Klondike {

class PlayerCounters {
 public:
  // value + delta held within 0 .. the largest int.
  static int SaturatingAdd(int value, int delta);
  static void AddCoins(int delta);
  static void AddIntelligence(int delta);
};

}  // namespace Dev::Klondike
