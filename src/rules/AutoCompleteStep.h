// The decisions of the automatic completion, one step at a time: which card to collect
// next, when to lay the waste's top on a column, when to turn the stock and when to
// recycle the waste. The play screen animates what a step decides; the tools play the
// steps directly. Steps move single cards and record nothing in the history.
#pragma once

#include <cstdint>

#include "ParentType.h"

namespace Dev::Klondike {

class Card;
class KlondikeGame;
class Pile;

enum class AutoCompleteStepKind : int32_t {
  Win = 0,             // waste, stock and tableaus are empty
  Collect = 1,         // card goes to its foundation (target)
  WasteToTableau = 2,  // the waste's top goes onto a column (target)
  RecycleWaste = 3,    // the waste goes back into the stock, card by card
  DrawStock = 4,       // the stock's top card turns onto the waste
  Stuck = 5,           // no card outside the foundations fits anywhere
};

struct AutoCompleteStep {
  AutoCompleteStepKind kind = AutoCompleteStepKind::Stuck;
  Card* card = nullptr;
  Pile* target = nullptr;
  ParentType from = ParentType::None;  // where the card lay before the step

  // The next step for the board as it is now; the board is not changed.
  static AutoCompleteStep Next(KlondikeGame& game);
  // Plays this step on the board with the single-card moves.
  void Apply(KlondikeGame& game) const;
  bool Ends() const {
    return kind == AutoCompleteStepKind::Win || kind == AutoCompleteStepKind::Stuck;
  }
};

}  // namespace Dev::Klondike
