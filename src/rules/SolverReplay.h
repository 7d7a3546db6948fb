// Plays a solver's moves on a real board with the board's own operations, the ones the
// table uses: draws and recycles until a talon card is on the waste top, then a drop on
// the chosen pile. The result is the list of player steps that wins the deal. Main
// thread of the board that is played; standard library only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "KlondikeSolver.h"
#include "ParentType.h"

namespace Dev::Klondike {

class KlondikeGame;

// One player action: a tap on the stock's top card (a draw), a tap on the empty stock
// (a recycle), or a drop of a card (and the cards above it) on a pile.
struct SolutionStep {
  enum class Kind { Draw, Recycle, Drop };
  Kind kind = Kind::Drop;
  int cardId = 0;  // the stock's top card for a draw; the dropped card for a drop
  ParentType target = ParentType::None;
};

struct SolutionPlay {
  std::vector<SolutionStep> steps;
  std::string failure;  // empty when every move was accepted
};

// Plays the moves on game, pushing each operation onto its history as play does.
SolutionPlay PlaySolution(KlondikeGame& game, const std::vector<SolverMove>& moves);

// Cards on the four foundations.
int FoundationCardCount(const KlondikeGame& game);

}  // namespace Dev::Klondike
