/*
 * Checks that automatic steps carry a board to a win, or report at once that none can be made. A
 * builder lays out the cards, Next picks one step from the board as it stands, and Apply carries
 * it out on the same game. Each call to Next therefore depends on the step before it having been
 * applied.
 */
#include <gtest/gtest.h>

#include "AutoCompleteStep.h"
#include "BoardFixture.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

// Every step until the end, as kinds.
std::vector<AutoCompleteStepKind> RunToEnd(KlondikeGame& game, int limit = 500) {
  std::vector<AutoCompleteStepKind> kinds;
  // The limit keeps a run that finds no end from hanging the test; the list then closes with a
  // kind that is not an ending one.
  for (int k = 0; k < limit; ++k) {
    const AutoCompleteStep step = AutoCompleteStep::Next(game);
    // Applied and recorded before Ends is asked, so the closing step is the last kind in the list.
    step.Apply(game);
    kinds.push_back(step.kind);
    if (step.Ends()) break;
  }
  return kinds;
}

TEST(AutoCompleteStep, CollectsTableauTopsFirstFromTheLeftThenTheWasteTop) {
  KlondikeGame game;
  BoardBuilder(game, 1)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 1)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 1)
      .Lay(ParentType::Waste, {{Id(Suit::CLUBS, 2)}})
      .Lay(ParentType::T3, {{Id(Suit::DIAMONDS, 2)}})
      .Lay(ParentType::T5, {{Id(Suit::CLUBS, 3)}})
      .Done();
  // The three of clubs on column 5 must wait for the two in the waste, so column 3 holds the one
  // column top that fits. The order is diamonds 2, clubs 2, clubs 3.
  AutoCompleteStep step = AutoCompleteStep::Next(game);
  EXPECT_EQ(step.kind, AutoCompleteStepKind::Collect);
  EXPECT_EQ(step.card->id, Id(Suit::DIAMONDS, 2));
  EXPECT_EQ(step.target, &game.foundations[1]);
  step.Apply(game);
  step = AutoCompleteStep::Next(game);
  EXPECT_EQ(step.card->id, Id(Suit::CLUBS, 2));  // the waste top, since no column top fits
  step.Apply(game);
  EXPECT_EQ(AutoCompleteStep::Next(game).card->id, Id(Suit::CLUBS, 3));
  EXPECT_TRUE(game.opHistory.empty());
}

TEST(AutoCompleteStep, TurnsTheStockAndLaysOnColumnsUntilWon) {
  KlondikeGame game;
  BoardBuilder builder(game, 1);
  // Kings to sevens stand in four columns; the rest, ace to six, wait in the stock and
  // the waste, so the run needs draws and waste-to-column moves.
  const Suit suits[] = {Suit::CLUBS, Suit::DIAMONDS, Suit::HEARTS, Suit::SPADES};
  for (int s = 0; s < 4; ++s) {
    const ParentType column = KlondikeGame::IndexToTableauType(s);
    for (int rank = 13; rank >= 7; --rank) {
      const Suit suit = (rank % 2 == 0) == (s % 2 == 0) ? suits[s] : suits[(s + 1) % 4];
      builder.Lay(column, {{Id(suit, rank)}});
    }
  }
  builder.Lay(ParentType::Waste, {{Id(Suit::HEARTS, 6)}});
  builder.Done();
  std::vector<AutoCompleteStepKind> kinds = RunToEnd(game);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.back(), AutoCompleteStepKind::Win);
  EXPECT_TRUE(game.IsAllCollectToFoundation());
  auto count = [&](AutoCompleteStepKind kind) {
    return std::count(kinds.begin(), kinds.end(), kind);
  };
  EXPECT_EQ(count(AutoCompleteStepKind::Collect), 52);
  EXPECT_GT(count(AutoCompleteStepKind::DrawStock), 0);
  EXPECT_GT(count(AutoCompleteStepKind::WasteToTableau), 0);
}

TEST(AutoCompleteStep, RecyclesWhenTheWasteTopWaitsForACardDrawnBefore) {
  KlondikeGame game;
  BoardBuilder(game, 1)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 9)
      .Lay(ParentType::Waste, {{Id(Suit::SPADES, 11)}, {Id(Suit::SPADES, 12)}})
      .Lay(ParentType::Stock, {{Id(Suit::SPADES, 10), false}})
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 13)}})
      .Done();
  using K = AutoCompleteStepKind;
  // The ten is drawn and goes up, which uncovers the queen, too high for a pile ending at ten. The
  // recycle puts the jack on top of the stock, so jack and queen come out in order and the king
  // leaves column 1 last.
  EXPECT_EQ(RunToEnd(game),
            (std::vector<K>{K::DrawStock, K::Collect, K::RecycleWaste, K::DrawStock, K::Collect,
                            K::DrawStock, K::Collect, K::Collect, K::Win}));
  EXPECT_TRUE(game.IsAllCollectToFoundation());
}

TEST(AutoCompleteStep, StopsWhenNoCardOutsideTheFoundationsFitsAnywhere) {
  KlondikeGame game;
  BoardBuilder builder(game, 1);
  // RestOn also takes the seven of clubs, and the Lay after it lifts that card to the top. Five
  // and seven are the only face-up cards, and empty foundations take neither.
  builder.Lay(ParentType::T1, {{Id(Suit::CLUBS, 1), false}, {Id(Suit::CLUBS, 5)}})
      .RestOn(ParentType::T2, false)
      .Lay(ParentType::T2, {{Id(Suit::CLUBS, 7)}});
  EXPECT_EQ(AutoCompleteStep::Next(game).kind, AutoCompleteStepKind::Stuck);
  const std::string before = Testing::WholeBoardText(game);
  AutoCompleteStep::Next(game).Apply(game);
  EXPECT_EQ(Testing::WholeBoardText(game), before);
}

}  // namespace
}  // namespace Dev::Klondike
