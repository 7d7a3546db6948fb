/*
 * Tests the questions a game answers about its own board: whether it is finished, can finish by
 * itself, has run out of moves, and which card should go up next. Most boards are laid out by
 * hand, then the query is compared with the expected answer. Queries about recycles and repeated
 * passes read the operation history as well as the piles, so those tests go through Play. Cards
 * shifted directly with MoveTo change the board but leave that history alone.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;
using Testing::IdentityBoard;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

// Copies the ids out, so the result keeps its values when the game refills the buffer behind the
// list.
std::vector<int> Ids(const std::vector<Card*>& cards) {
  std::vector<int> ids;
  for (const Card* card : cards) ids.push_back(card->id);
  return ids;
}

// Draw 1, foundations empty, the aces and kings face down under the four twos, every
// other card in the stock: no draw, no move and no plan is worth anything.
void LayStuckBoard(KlondikeGame& game) {
  BoardBuilder builder(game, 1);
  const Suit suits[] = {Suit::CLUBS, Suit::DIAMONDS, Suit::HEARTS, Suit::SPADES};
  // Twelve cards are placed, which leaves 40 in the stock. Foundations need an ace, but all four
  // are buried; the twos could take nothing but an ace; and the three empty columns need a king,
  // also buried. So no card from the stock finds a place, and the twos cannot move either.
  for (int i = 0; i < 4; ++i) {
    builder.Lay(KlondikeGame::IndexToTableauType(i),
                {{Id(suits[i], 1), false}, {Id(suits[i], 13), false}, {Id(suits[i], 2)}});
  }
  builder.Done();
}

void Play(KlondikeGame& game, Operation operation) {
  // A failed ASSERT leaves this helper but not the calling test, so the test goes on without the
  // empty operation being pushed.
  ASSERT_FALSE(operation.empty());
  game.PushCardTransforms(std::move(operation));
}

TEST(BoardAnalysis, AllCollectedOnlyWhenEveryFoundationIsFull) {
  KlondikeGame game;
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 12)
      .Done();
  EXPECT_FALSE(game.IsAllCollectToFoundation());
  // Done put this king into the stock as the one card left over, so a single missing card was
  // enough for the false above.
  game.GetCard(Id(Suit::SPADES, 13))->MoveTo(game.foundations[3]);
  EXPECT_TRUE(game.IsAllCollectToFoundation());
  EXPECT_TRUE(game.IsTableauEmpty());
}

TEST(BoardAnalysis, AutoCompleteNeedsAllTableauCardsUpAndInDrawThreeAShortStock) {
  struct Case {
    int draw;
    int waste;
    int stock;
    bool faceDownInTableau;
    bool expected;
  };
  // In draw three, one card in the waste and one in the stock still pass, while two in either pile
  // fail. In draw one, five and nine pass. The last case repeats the passing draw-three piles with
  // a face-down card in column 2, which alone turns the answer to false.
  const Case cases[] = {
      {3, 2, 0, false, false}, {3, 1, 1, false, true}, {3, 0, 2, false, false},
      {1, 5, 9, false, true},  {1, 0, 0, true, false}, {3, 1, 1, true, false},
  };
  for (const Case& c : cases) {
    KlondikeGame game;
    BoardBuilder builder(game, c.draw);
    int next = 1;
    for (int k = 0; k < c.waste; ++k) builder.Lay(ParentType::Waste, {{next++}});
    for (int k = 0; k < c.stock; ++k) builder.Lay(ParentType::Stock, {{next++, false}});
    // Braced lists are evaluated from left to right, so the lower id goes underneath, face down,
    // and the next one covers it face up.
    if (c.faceDownInTableau) builder.Lay(ParentType::T2, {{next++, false}, {next++}});
    // Must come last: it takes every card that has no pile yet, which would include the ones meant
    // for the waste and stock.
    builder.RestOn(ParentType::T1, true);
    EXPECT_EQ(game.CouldAutoComplete(), c.expected)
        << "draw " << c.draw << " waste " << c.waste << " stock " << c.stock;
  }
}

TEST(BoardAnalysis, StockRecycleCountCountsEachRecycleOperationOnce) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(IdentityBoard());
  for (int k = 0; k < 20; ++k) Play(game, game.Draw());
  EXPECT_EQ(game.StockRecycleCount(), 0);
  while (!game.stock.Empty()) Play(game, game.Draw());
  Operation recycle = game.Recycle();
  // The deal puts 28 cards on the columns and 24 into the stock, so one recycle is a single
  // operation of 24 records. Counting records instead of operations would give 24 below, not 1.
  EXPECT_EQ(recycle.size(), 24U);
  Play(game, std::move(recycle));
  EXPECT_EQ(game.StockRecycleCount(), 1);
  game.Undo();
  EXPECT_EQ(game.StockRecycleCount(), 0);
}

TEST(BoardAnalysis, CardListsComeInTheirOrderFromReusedBuffers) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(IdentityBoard());
  const std::vector<Card*>& faceDown = game.AllFaceDownCards();
  // The columns hide 0 + 1 + ... + 6 = 21 cards and the stock 24. The column cards fill places 0
  // to 20 and the stock follows from place 21.
  ASSERT_EQ(faceDown.size(), 45U);
  // Tableau 2 holds 2 (down) and 3; tableau 7 ends with 27 (down) under 28.
  EXPECT_EQ(faceDown[0]->id, 2);
  EXPECT_EQ(faceDown[20]->id, 27);
  EXPECT_EQ(faceDown[21]->id, 52);  // the stock from the bottom
  EXPECT_EQ(faceDown[44]->id, 29);
  EXPECT_EQ(&game.AllFaceDownCards(), &faceDown);
  EXPECT_EQ(game.AllFaceDownTableaus().size(), 21U);

  Play(game, game.Draw());  // 29
  Play(game, game.Draw());  // 30
  const std::vector<Card*>& wasteAndStock = game.WasteAndStock();
  EXPECT_EQ(wasteAndStock.size(), 24U);
  // Two draws leave 22 cards in the stock, at places 0 to 21, so the two waste cards take places
  // 22 and 23.
  EXPECT_EQ(wasteAndStock[21]->id, 31);  // the stock's top, then the waste from its top
  EXPECT_EQ(wasteAndStock[22]->id, 30);
  EXPECT_EQ(wasteAndStock[23]->id, 29);
  EXPECT_EQ(Ids(game.WasteTopAndStock()).front(), 30);
  EXPECT_EQ(game.WasteTopAndStock().size(), 23U);
  // The column tops of the identity deal are the running sums 1, 1 + 2, 1 + 2 + 3 and so on up to
  // 28; the waste top comes after them.
  EXPECT_EQ(Ids(game.AllTableTop()), (std::vector<int>{1, 3, 6, 10, 15, 21, 28, 30}));
}

TEST(BoardAnalysis, ShadowCardsAreTopsAndTheWastesTopFour) {
  KlondikeGame game;
  BoardBuilder(game)
      .Lay(ParentType::Waste, {{1}, {2}, {3}, {4}, {5}, {6}})
      .Lay(ParentType::T1, {{7, false}, {8}})
      .Done();
  // The waste holds six cards, so its top four are 3 to 6 and card 2 is the first one too deep.
  EXPECT_TRUE(game.IsShadowCard(*game.GetCard(3)));
  EXPECT_FALSE(game.IsShadowCard(*game.GetCard(2)));
  EXPECT_TRUE(game.IsShadowCard(*game.GetCard(8)));
  EXPECT_FALSE(game.IsShadowCard(*game.GetCard(7)));
  EXPECT_TRUE(game.IsShadowCard(*game.StockTop()));
}

TEST(BoardAnalysis, AllCardsFaceUpInTableausNeedsTheWholeDeckThere) {
  KlondikeGame game;
  BoardBuilder builder(game);
  builder.RestOn(ParentType::T1, true);
  EXPECT_TRUE(game.IsAllCardsFaceUpInTableaus());
  game.GetCard(5)->faceUp = false;
  EXPECT_FALSE(game.IsAllCardsFaceUpInTableaus());
  // Turned up again so that the last check fails because of the card's pile and not its face.
  game.GetCard(5)->faceUp = true;
  game.GetCard(5)->MoveTo(game.waste);
  EXPECT_FALSE(game.IsAllCardsFaceUpInTableaus());
}

TEST(BoardAnalysis, MagicWandPrefersHiddenCardsAndSkipsReachableOnes) {
  KlondikeGame game;
  // Ace of clubs in the stock, ace of spades face down: 400 + 12 beats 300 + 12.
  BoardBuilder(game)
      .Lay(ParentType::T3, {{Id(Suit::SPADES, 1), false}, {Id(Suit::SPADES, 9)}})
      .Done();
  EXPECT_EQ(game.CouldMagicWandCard()->id, Id(Suit::SPADES, 1));

  KlondikeGame other;
  BoardBuilder(other)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 5)
      .FoundationUpTo(ParentType::F2, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F3, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 13)
      .Lay(ParentType::T1, {{Id(Suit::HEARTS, 6)}, {Id(Suit::HEARTS, 9)}})
      .Done();
  // Hearts is the one suit still open, so the six is the sole candidate. It counts as reachable
  // because it lies face up in a column, even though the nine covers it.
  EXPECT_EQ(other.CouldMagicWandCard(), nullptr);
  EXPECT_FALSE(other.NeedUseMagic());
}

TEST(BoardAnalysis, NeedUseMagicWhenTheBestCandidateIsHidden) {
  struct Case {
    const char* name;
    bool aceFaceUpInTableau;
    bool expected;
  };
  // With every foundation empty the candidates are the four aces; the heaviest decides.
  const Case cases[] = {{"aces in the stock", false, true},
                        {"an ace face up on a column", true, false}};
  for (const Case& c : cases) {
    KlondikeGame game;
    BoardBuilder builder(game);
    if (c.aceFaceUpInTableau) builder.Lay(ParentType::T1, {{Id(Suit::CLUBS, 1)}});
    builder.Done();
    // In the second case the other three aces are still in the stock, yet the answer is false: one
    // hidden candidate is not enough to call for magic.
    EXPECT_EQ(game.NeedUseMagic(), c.expected) << c.name;
  }
  KlondikeGame game;
  BoardBuilder(game).Lay(ParentType::T1, {{Id(Suit::HEARTS, 1), false}, {5}}).Done();
  EXPECT_TRUE(game.NeedUseMagic());  // face down in a tableau weighs 40
}

TEST(BoardAnalysis, NextCollectToFoundation) {
  KlondikeGame empty;
  BoardBuilder(empty).Done();
  EXPECT_EQ(empty.NextCollectToFoundation()->id, 1);

  KlondikeGame oneAce;
  BoardBuilder(oneAce).FoundationUpTo(ParentType::F1, Suit::CLUBS, 4).Done();
  EXPECT_EQ(oneAce.NextCollectToFoundation()->id, Id(Suit::DIAMONDS, 1));

  KlondikeGame lowest;
  BoardBuilder(lowest)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 4)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 2)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 2)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 6)
      .Done();
  // Diamonds and hearts both stand at two, lower than clubs at four and spades at six, so the tie
  // is between these two foundations.
  EXPECT_EQ(lowest.NextCollectToFoundation()->id, Id(Suit::DIAMONDS, 3));  // lower index wins a tie

  KlondikeGame kings;
  BoardBuilder(kings)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 13)
      .Done();
  EXPECT_EQ(kings.NextCollectToFoundation(), nullptr);
}

TEST(BoardAnalysis, AStuckBoardHasNoMove) {
  KlondikeGame game;
  LayStuckBoard(game);
  const std::string before = Testing::WholeBoardText(game);
  EXPECT_TRUE(game.IsNoMove());
  // IsNoMove is a query: whatever it tries in looking for a move, every pile must end up as it
  // was.
  EXPECT_EQ(Testing::WholeBoardText(game), before);
  // Lay a red ace on top of the stock: drawing it now helps.
  game.GetCard(Id(Suit::HEARTS, 1))->MoveTo(game.stock);
  EXPECT_FALSE(game.IsNoMove());
}

TEST(BoardAnalysis, NoMoveRecordNotesTheWasteTopOnceAndClearsOnAMove) {
  KlondikeGame game;
  LayStuckBoard(game);
  // -1 stands for no record, as the last part of this test shows, and setting it here gives a
  // known start.
  game.wasteTopIdWhenNoMove = -1;
  Play(game, game.Draw());
  const int first = game.WasteTop()->id;
  game.RecordNoMoveWasteTop();
  EXPECT_EQ(game.wasteTopIdWhenNoMove, first);
  EXPECT_EQ(game.opHistoryCountWhenNoMove, 1);
  EXPECT_FALSE(game.IsMayFail());  // not yet round the stock

  Play(game, game.Draw());
  game.RecordNoMoveWasteTop();
  // The record marks where the fruitless pass began. Overwriting it with each draw would leave
  // nothing to recognise when the same card comes round again.
  EXPECT_EQ(game.wasteTopIdWhenNoMove, first);  // kept until a move appears
  while (!game.stock.Empty()) Play(game, game.Draw());
  Play(game, game.Recycle());
  Play(game, game.Draw());
  // After the remaining draws, a recycle and one more draw, the recorded card is back on top of
  // the waste with no useful move in between.
  ASSERT_EQ(game.WasteTop()->id, first);
  EXPECT_TRUE(game.IsMayFail());

  game.GetCard(Id(Suit::HEARTS, 1))->MoveTo(game.stock);
  game.RecordNoMoveWasteTop();
  EXPECT_EQ(game.wasteTopIdWhenNoMove, -1);
  EXPECT_FALSE(game.IsMayFail());
}

TEST(BoardAnalysis, MayFailWithAnEmptyStockAndWasteIsNoMove) {
  KlondikeGame game;
  BoardBuilder builder(game);
  builder.RestOn(ParentType::T1, false);
  // The five is taken from inside the pile to its top. It is then the only face-up card, with
  // neither a foundation nor an empty column that accepts it.
  builder.Lay(ParentType::T1, {{Id(Suit::CLUBS, 5)}});
  EXPECT_TRUE(game.IsNoMove());
  EXPECT_TRUE(game.IsMayFail());
}

TEST(BoardAnalysis, MayFail1NeedsTwoIdenticalPassesThroughTheStock) {
  KlondikeGame game;
  LayStuckBoard(game);
  auto pass = [&](int draws) {
    for (int k = 0; k < draws; ++k) Play(game, game.Draw());
  };
  // Forty draws empty the stock, because twelve of the 52 cards lie on the columns.
  pass(40);
  Play(game, game.Recycle());
  EXPECT_FALSE(game.IsMayFail1());  // one recycle only
  pass(40);
  Play(game, game.Recycle());
  EXPECT_FALSE(game.IsMayFail1());  // the latest recycle has no pass after it to compare
  // The pass between the two recycles had 40 draws and the one since the latest has 39. The next
  // draw makes both 40 long with the same cards, and only then does the answer turn true.
  pass(39);
  EXPECT_FALSE(game.IsMayFail1());  // the passes differ in length
  pass(1);
  EXPECT_TRUE(game.IsMayFail1());
  game.GetCard(Id(Suit::HEARTS, 1))->MoveTo(game.tableaus[5]);
  EXPECT_FALSE(game.IsMayFail1());  // the ace could now go up
}

}  // namespace
}  // namespace Dev::Klondike
