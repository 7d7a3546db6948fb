// The saved game: restored from any bytes, and when a deal comes back, played on (draws,
// taps, undo, the magic wand, the hint search) with the board's invariants checked after
// every step: 52 distinct cards, each in the pile it says.
#include <array>

#include "FuzzInput.h"
#include "KlondikeGame.h"
#include "RulesLog.h"

namespace {

using Dev::Klondike::Card;
using Dev::Klondike::KlondikeGame;

void CheckBoard(const KlondikeGame& game) {
  std::array<int, KlondikeGame::kCardCount + 1> seen{};
  int total = 0;
  for (const Dev::Klondike::Pile* pile : game.allList) {
    for (const Card* card : *pile) {
      Fuzz::Check(Card::IsValidId(card->id) && seen[card->id]++ == 0);
      Fuzz::Check(card->parent == pile);
      ++total;
    }
  }
  Fuzz::Check(total == KlondikeGame::kCardCount);
  Fuzz::Check(game.score >= 0 && game.MoveCount() >= 0);
}

void PlayOn(KlondikeGame& game) {
  for (int step = 0; step < 6; ++step) {
    Dev::Klondike::Operation list = game.stock.Empty() ? game.Recycle() : game.Draw();
    if (!list.empty()) game.PushCardTransforms(list);
    if (Card* top = game.WasteTop()) {
      Dev::Klondike::Operation tap = game.Tap(*top);
      if (!tap.empty()) game.PushCardTransforms(tap);
    }
    CheckBoard(game);
  }
  game.IsNoMove();
  game.MagicWand();
  CheckBoard(game);
  while (!game.opHistory.empty()) game.Undo();
  CheckBoard(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dev::Klondike::SetLogSink([](std::string_view) {});
  KlondikeGame game;
  game.RestoreFromText(std::string(Fuzz::Text(data, size)));
  if (game.IsEmpty()) {
    Fuzz::Check(game.allCards.empty() && game.opHistory.empty());
    return 0;
  }
  CheckBoard(game);
  PlayOn(game);
  return 0;
}
