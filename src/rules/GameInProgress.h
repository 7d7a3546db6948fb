// A game in progress: the one sequence every front end (the play screen, klondike-cli,
// the tests) follows around the board's operations. An operation begins (pushed, scored,
// a recycle charged) and lands (a win settled, the hint search told, the no-move record
// kept); the tools count their uses here and the deals, the shuffle and the automatic
// completion run here. Holds only the board it works on; rules only, so it knows no view
// and no coins: paying for a tool is the play screen's.
#pragma once

#include <vector>

#include "AutoCompleteStep.h"
#include "CardTransform.h"
#include "DrawMode.h"
#include "IRandom.h"
#include "ScoreStrategy.h"

namespace Dev::Klondike {

class KlondikeGame;

class GameInProgress {
 public:
  explicit GameInProgress(KlondikeGame& game) : game(&game) {}

  KlondikeGame& Game() const { return *game; }

  // Deals; each forgets the hint search's plan. A random deal keeps the draw mode, or
  // plays draw-one on a board that never held a game. False when the board is refused
  // (nothing dealt).
  bool NewRandomDeal(IRandom& random);
  bool NewDeal(const std::vector<int>& board, DrawMode mode);
  bool Replay();

  // The records of an applied operation are about to be shown. Forward they are pushed
  // and scored, and a recycle pays its charge; an undo's records, popped and reversed by
  // the board, are scored back.
  void OperationBegins(const Operation& records, bool undo);
  // The records have been shown; the table reports this once per card that flew. True
  // when this landing won the deal.
  bool OperationLands(const Operation& records);
  // Marks a won deal complete and pays its time bonus, once; false when the deal is not
  // won or was settled before.
  bool SettleWin();

  // Tools. Each acts on the board at once and counts its use; an empty list or false
  // means it was refused and nothing was counted.
  Operation UseMagicWand();
  bool UseShuffle(IRandom& random);
  // Not const: the hint search plays trial moves. False when no move is left.
  bool CanHint();
  void CountHint();

  // Automatic completion: Begin is false when the deal cannot finish by itself; each
  // step is then applied and scored until one ends the run.
  bool BeginAutoComplete();
  AutoCompleteStep PlayAutoCompleteStep();

 private:
  KlondikeGame* game;
  ScoreStrategy scoring;
};

}  // namespace Dev::Klondike
