/*
 * Turns places in a pile, or places of piles in the board's list, into a three-way result that the
 * call operator reduces to "draws before".
 */
#include "GameCardIndexComparer.h"

#include "GameCard.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {

int GameCardIndexComparer::PileOrder(const GameCard& card) const {
  for (std::size_t i = 0; i < game.allList.size(); ++i) {
    if (card.card && game.allList[i] == card.card->parent) return static_cast<int>(i);
  }
  // No model card or an unlisted pile gives one past the last index, so it sorts after every
  // listed pile.
  return static_cast<int>(game.allList.size());
}

int GameCardIndexComparer::Compare(const GameCard& x, const GameCard& y) const {
  if (!x.card || !y.card) return 0;
  if (x.card->parent == y.card->parent || x.card->IsInTableau()) {
    const int a = x.card->IndexInParent();
    const int b = y.card->IndexInParent();
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  const int a = PileOrder(x);
  const int b = PileOrder(y);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace Dev::Klondike
