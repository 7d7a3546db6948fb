/*
 * Next reads the board and picks one move, Apply carries that move out, and a caller repeats the
 * pair until Ends is true. The order of the tests in Next is the priority of the moves:
 * foundations before columns, and both before the stock turns. A step points into the live board,
 * so it has to be applied before the board changes again.
 */
#include "AutoCompleteStep.h"

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

AutoCompleteStep Step(AutoCompleteStepKind kind, Card* card = nullptr, Pile* target = nullptr) {
  return AutoCompleteStep{kind, card, target, card ? card->ParentType() : ParentType::None};
}

// Turning the stock only helps while some card of the stock or waste fits somewhere:
// the foundations and columns do not change while the stock turns.
bool StockOrWasteCardFits(KlondikeGame& game) {
  for (const Pile* pile : {&game.stock, &game.waste}) {
    for (const Card* card : *pile) {
      if (game.FindReceiveFoundation(*card) || game.FindReceiveTableau(*card)) return true;
    }
  }
  return false;
}

}  // namespace

AutoCompleteStep AutoCompleteStep::Next(KlondikeGame& game) {
  // Tested first because an empty board would otherwise fall through to Stuck.
  if (game.waste.Empty() && game.stock.Empty() && game.IsTableauEmpty()) {
    return Step(AutoCompleteStepKind::Win);
  }
  for (int i = 0; i < kTableauCount; ++i) {
    Card* top = game.TableauTop(i);
    if (!top) continue;
    if (Pile* foundation = game.FindReceiveFoundation(*top)) {
      return Step(AutoCompleteStepKind::Collect, top, foundation);
    }
  }
  if (Card* top = game.WasteTop()) {
    if (Pile* foundation = game.FindReceiveFoundation(*top)) {
      return Step(AutoCompleteStepKind::Collect, top, foundation);
    }
    if (Pile* tableau = game.FindReceiveTableau(*top)) {
      return Step(AutoCompleteStepKind::WasteToTableau, top, tableau);
    }
  }
  // Without this test, a waste and stock holding no card that fits would be drawn and recycled for
  // ever.
  if (!StockOrWasteCardFits(game)) return Step(AutoCompleteStepKind::Stuck);
  // Some card fits and the stock is empty, so the waste holds at least that card.
  if (game.stock.Empty()) return Step(AutoCompleteStepKind::RecycleWaste, nullptr, &game.stock);
  return Step(AutoCompleteStepKind::DrawStock, game.StockTop(), &game.waste);
}

void AutoCompleteStep::Apply(KlondikeGame& game) const {
  switch (kind) {
    case AutoCompleteStepKind::Collect:
    case AutoCompleteStepKind::WasteToTableau:
      // MoveTo leaves the face as it is, so it is turned here.
      card->faceUp = true;
      card->MoveTo(*target);
      return;
    case AutoCompleteStepKind::RecycleWaste:
      while (Card* top = game.WasteTop()) top->WasteMoveToStock();
      return;
    case AutoCompleteStepKind::DrawStock:
      card->StockMoveToWaste();
      return;
    case AutoCompleteStepKind::Win:
    case AutoCompleteStepKind::Stuck:
      return;
  }
}

}  // namespace Dev::Klondike
