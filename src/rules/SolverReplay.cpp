/*
 * Turns solver moves, which name cards only, into player steps by carrying each one out on the
 * live board. Every move looks up its card, digs it out of the talon if it lies there, finds the
 * target pile and drops it. The board changes as the moves go, so each pile is looked up only when
 * its move is due. The first refusal ends the run, with the steps so far kept beside the failure
 * text.
 */
#include "SolverReplay.h"

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

// Draws and recycles until the card is the waste top; false when it never comes up.
bool BringToWasteTop(KlondikeGame& game, Card& card, std::vector<SolutionStep>& steps) {
  // Two whole passes through the stock reach every card a pass can reach.
  const int limit = 2 * (game.stock.Count() + game.waste.Count() + 2);
  // With 3 cards in stock and 2 in waste the limit is 14; at one card a draw, 3 draws, a recycle
  // and 5 draws take 9.
  for (int k = 0; k < limit && game.WasteTop() != &card; ++k) {
    Operation list;
    if (game.stock.Empty()) {
      list = game.Recycle();
      steps.push_back({SolutionStep::Kind::Recycle, 0, ParentType::Stock});
    } else {
      // Read before Draw, which changes the stock's top.
      const int top = game.StockTop()->id;
      list = game.Draw();
      steps.push_back({SolutionStep::Kind::Draw, top, ParentType::Stock});
    }
    if (list.empty()) return false;
    game.PushCardTransforms(std::move(list));
  }
  // The loop also ends at the limit, so the waste top is checked again.
  return game.WasteTop() == &card;
}

}  // namespace

int FoundationCardCount(const KlondikeGame& game) {
  int count = 0;
  for (const Pile& pile : game.foundations) count += pile.Count();
  return count;
}

SolutionPlay PlaySolution(KlondikeGame& game, const std::vector<SolverMove>& moves) {
  SolutionPlay play;
  for (const SolverMove& move : moves) {
    Card* card = game.GetCard(move.cardId);
    if (!card) {
      play.failure = "no card " + std::to_string(move.cardId);
      return play;
    }
    if (card->IsInStock() || card->IsInWaste()) {
      if (!BringToWasteTop(game, *card, play.steps)) {
        play.failure = card->ToString() + " never reaches the waste top";
        return play;
      }
    }
    const Pile* pile = nullptr;
    if (move.toFoundation) {
      pile = game.FindReceiveFoundation(*card);
    } else if (move.ontoCardId == 0) {
      // An ontoCardId of 0 stands for an empty column, not for a card.
      pile = game.FirstEmptyTableau();
    } else if (const Card* onto = game.GetCard(move.ontoCardId); onto && onto->IsInTableau()) {
      pile = onto->parent;
    }
    // When no pile was found the target is None, and Drop's answer decides.
    const ParentType target = pile ? pile->Type() : ParentType::None;
    Operation list = game.Drop(*card, target);
    if (list.empty()) {
      play.failure = "drop of " + card->ToString() + " refused";
      return play;
    }
    game.PushCardTransforms(std::move(list));
    // Recorded only after the drop is accepted, so a refused drop never appears among the steps.
    play.steps.push_back({SolutionStep::Kind::Drop, move.cardId, target});
  }
  return play;
}

}  // namespace Dev::Klondike
