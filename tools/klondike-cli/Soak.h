// Plays many games of random legal actions and checks the board's invariants after every
// action: the deck is whole and consistent, undo restores the exact previous position,
// a save/restore round trip reproduces board and history, the score stays at 0 or above,
// the hint search leaves the board as it was and each of its candidates is accepted by
// the board's own operations, and an offered automatic completion wins the deal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Action.h"
#include "Pcg32.h"

namespace KlondikeCli {

struct SoakReport {
  int games = 0;
  long long actions = 0;
  std::optional<std::string> violation;  // with the seed that reproduces it
};

class Soak {
 public:
  explicit Soak(uint64_t seed) : seed(seed) {}
  SoakReport Run(int games);

 private:
  std::optional<std::string> PlayGame(uint64_t gameSeed, long long& actions);
  Action PickAction(Dev::Klondike::KlondikeGame& game, Dev::Klondike::Pcg32& random) const;

  uint64_t seed;
};

// A description of the first broken invariant of the deck, or none.
std::optional<std::string> CheckDeck(const Dev::Klondike::KlondikeGame& game);
// A description of the first hint candidate the board refuses, or of a change the hint
// search left behind; none when all is well. Each candidate is played and taken back.
std::optional<std::string> CheckHints(Dev::Klondike::KlondikeGame& game);
// The piles, card by card with faces, as one comparable text.
std::string DescribePiles(const Dev::Klondike::KlondikeGame& game);

}  // namespace KlondikeCli
