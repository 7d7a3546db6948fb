// The drawing order of two on-screen cards: within one pile (or from a column) by their
// place in the pile, otherwise by the order of their piles on the board. Stateless apart
// from the board it reads.
#pragma once

namespace Dev::Klondike {

class GameCard;
class KlondikeGame;

class GameCardIndexComparer {
 public:
  explicit GameCardIndexComparer(const KlondikeGame& game) : game(game) {}
  // Negative when x draws first (below y), positive when after, 0 when equal.
  int Compare(const GameCard& x, const GameCard& y) const;
  bool operator()(const GameCard* x, const GameCard* y) const { return Compare(*x, *y) < 0; }

 private:
  int PileOrder(const GameCard& card) const;
  const KlondikeGame& game;
};

}  // namespace Dev::Klondike
