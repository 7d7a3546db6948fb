/*
 * Checks the rules of the game itself: dealing, drawing, recycling, tapping, dropping, the magic
 * wand, shuffling, undo and the counters. A test either deals a known board or lays one with
 * BoardBuilder, where cards not laid end up in the stock. Draw, Tap, Drop and the like change the
 * board at once and return the records of what they did; an empty list means nothing happened.
 * Undo works only on lists that were pushed to the history, so tests that undo go through Play
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "Pcg32.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;
using Testing::IdentityBoard;
using Testing::PileText;
using Testing::WholeBoardText;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

class Board : public ::testing::Test {
 protected:
  KlondikeGame game;
  Card& CardOf(Suit suit, int rank) { return *game.GetCard(Id(suit, rank)); }
  // The draw count is set before NewGame, which keeps it. A refused board fails the assertion, but
  // that ends only this helper and the test body goes on.
  void Deal(int draw, const std::vector<int>& board = IdentityBoard()) {
    game.draw = draw;
    ASSERT_TRUE(game.NewGame(board));
  }
  // Plays an operation the way the play screen does: applied, then pushed.
  Operation Play(Operation list) {
    // A refused operation is an empty list and must leave no entry for Undo to find.
    if (!list.empty()) game.PushCardTransforms(list);
    return list;
  }
};

// Ids run 1 to 52 through clubs, diamonds, hearts and spades, and column n takes n + 1 of them.
// Columns 0 to 5 use 21 cards, so column 6 holds 22 to 28, the nine of diamonds to the two of
// hearts. The stock gets the other 24, with 29 on top and 52 at the bottom.
TEST_F(Board, DealsTheIdentityBoardColumnByColumn) {
  Deal(1);
  EXPECT_EQ(PileText(game.tableaus[0]), "c1");
  EXPECT_EQ(PileText(game.tableaus[6]), "-d9 -d10 -d11 -d12 -d13 -h1 h2");
  EXPECT_EQ(game.StockTop()->id, 29);
  EXPECT_EQ(game.stock[0]->id, 52);
  EXPECT_EQ(game.stock.Count(), 24);
  EXPECT_EQ(game.allCards.size(), 52U);
  for (int id = 1; id <= 52; ++id) EXPECT_EQ(game.GetCard(id)->id, id);
}

TEST_F(Board, RefusesBoardsThatAreNotADeckAndKeepsTheCurrentDeal) {
  Deal(1);
  // Position 5 normally holds 6, so this board has the right length and range but has 1 twice and
  // no 6.
  std::vector<int> duplicate = IdentityBoard();
  duplicate[5] = 1;
  std::vector<int> outOfRange = IdentityBoard();
  outOfRange[0] = 53;
  const std::vector<std::vector<int>> bad = {duplicate, outOfRange, {1, 2, 3}, {}};
  for (const auto& board : bad) {
    EXPECT_FALSE(game.NewGame(board));
    EXPECT_EQ(PileText(game.tableaus[0]), "c1");
  }
}

TEST_F(Board, ANewDealResetsTheCountersButKeepsDrawLevelAndNoMoveRecord) {
  Deal(3);
  game.score = 40;
  game.time = 12;
  game.undoCount = 2;
  game.complete = true;
  game.levelId = 9;
  game.wasteTopIdWhenNoMove = 17;
  Play(game.Draw());
  // The values set above differ from those of a fresh deal, so each check can tell a field that
  // was reset from one that was kept. Card 29 on the stock again shows that the drawn cards went
  // back.
  ASSERT_TRUE(game.ReplayGame());
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.time, 0);
  EXPECT_EQ(game.undoCount, 0);
  EXPECT_FALSE(game.complete);
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_EQ(game.draw, 3);
  EXPECT_EQ(game.levelId, 9);
  EXPECT_EQ(game.wasteTopIdWhenNoMove, 17);
  EXPECT_EQ(game.StockTop()->id, 29);
}

TEST_F(Board, RandomBoardIsAPermutationAndFollowsTheSeed) {
  Pcg32 first(42);
  Pcg32 second(42);
  const std::vector<int> a = KlondikeGame::RandomBoard(first);
  EXPECT_TRUE(KlondikeGame::IsValidBoard(a));
  EXPECT_EQ(a, KlondikeGame::RandomBoard(second));
  // The first generator has moved on after one board, so its second board differs even though the
  // seed was the same.
  EXPECT_NE(a, KlondikeGame::RandomBoard(first));
}

TEST_F(Board, DrawTakesOneOrUpToThreeCardsFaceUp) {
  struct Case {
    int draw;
    int stockCards;
    int drawn;
  };
  // A short stock gives what it has: with draw 3, two cards left yield two records and an empty
  // stock yields none.
  for (const Case c : {Case{1, 24, 1}, Case{3, 24, 3}, Case{3, 2, 2}, Case{3, 0, 0}}) {
    Deal(c.draw);
    while (game.stock.Count() > c.stockCards) game.StockTop()->StockMoveToWaste();
    const int wasteBefore = game.waste.Count();
    const Operation list = game.Draw();
    EXPECT_EQ(static_cast<int>(list.size()), c.drawn) << "draw " << c.draw;
    EXPECT_EQ(game.waste.Count(), wasteBefore + c.drawn);
    for (const CardTransform& ctf : list) {
      EXPECT_EQ(ctf.GetTransformType(), CardTransformType::stock_to_waste);
      EXPECT_TRUE(ctf.to.faceUp);
    }
  }
}

TEST_F(Board, UndoOfADrawOfThreePutsTheCardsBackInTheirOrder) {
  Deal(3);
  const std::string before = WholeBoardText(game);
  // Ids 29, 30 and 31 are drawn one after another, so the five of hearts ends on top of the waste.
  // Undo must take the records in reverse, or the three cards would return to the stock in the
  // wrong order.
  Play(game.Draw());
  EXPECT_EQ(PileText(game.waste), "h3 h4 h5");
  const Operation undone = game.Undo();
  EXPECT_EQ(undone.size(), 3U);
  EXPECT_EQ(WholeBoardText(game), before);
  EXPECT_EQ(game.undoCount, 1);
}

TEST_F(Board, RecycleTurnsTheWasteBackAndUndoRestoresItsOrder) {
  Deal(1);
  for (int k = 0; k < 3; ++k) game.StockTop()->StockMoveToWaste();
  while (!game.stock.Empty()) game.stock.Top()->MoveTo(game.tableaus[0]);  // empty the stock
  const std::string waste = PileText(game.waste);
  EXPECT_TRUE(game.Draw().empty());
  // Recycle works only once the stock is empty, which is why the cards left in it were moved away.
  // The five of hearts leaves the waste first and lands at the bottom of the stock, and the three,
  // drawn first, is back on top.
  const Operation list = Play(game.Recycle());
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list[0].id, Id(Suit::HEARTS, 5));  // the waste's top card goes first
  EXPECT_TRUE(game.waste.Empty());
  EXPECT_EQ(game.StockTop()->id, Id(Suit::HEARTS, 3));  // the first drawn is on top again
  EXPECT_TRUE(game.Recycle().empty());                  // the stock is not empty now

  game.Undo();
  EXPECT_EQ(PileText(game.waste), waste);
  EXPECT_EQ(game.WasteTop()->id, Id(Suit::HEARTS, 5));
}

TEST_F(Board, TapSendsTopCardsToTheFirstPileThatTakesThem) {
  // F1 holds the ace of clubs; a tapped ace goes to the first empty foundation.
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 1)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 9), false}, {Id(Suit::DIAMONDS, 1)}})
      .Lay(ParentType::T2, {{Id(Suit::CLUBS, 8)}})
      .Lay(ParentType::T3, {{Id(Suit::SPADES, 8)}})
      .Lay(ParentType::T4, {{Id(Suit::HEARTS, 7)}})
      .Lay(ParentType::Waste, {{Id(Suit::CLUBS, 2)}})
      .Done();
  // Foundation 1 belongs to clubs, so the ace of diamonds takes foundation 2. Lifting it uncovers
  // the nine of spades, which adds a flip record in front of the move.
  const Operation ace = Play(game.Tap(CardOf(Suit::DIAMONDS, 1)));
  ASSERT_EQ(ace.size(), 2U);
  EXPECT_EQ(ace[0].id, Id(Suit::SPADES, 9));  // the uncovered card turns first
  EXPECT_TRUE(ace[0].NeedFlip());
  EXPECT_EQ(ace[1].to.type, ParentType::F2);
  EXPECT_TRUE(CardOf(Suit::SPADES, 9).faceUp);

  const Operation seven = Play(game.Tap(CardOf(Suit::HEARTS, 7)));
  ASSERT_EQ(seven.size(), 1U);
  EXPECT_EQ(seven[0].to.type, ParentType::T2);  // both black eights fit; the first wins

  const Operation two = Play(game.Tap(CardOf(Suit::CLUBS, 2)));
  ASSERT_EQ(two.size(), 1U);
  EXPECT_EQ(two[0].GetTransformType(), CardTransformType::waste_to_foundation);
}

TEST_F(Board, TapOnAFoundationTopGoesToATableauNeverToAnotherFoundation) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 4)
      .Lay(ParentType::T5, {{Id(Suit::SPADES, 5)}})
      .Done();
  const Operation list = game.Tap(CardOf(Suit::HEARTS, 4));
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].GetTransformType(), CardTransformType::foundation_to_tableau);
  EXPECT_TRUE(game.Tap(CardOf(Suit::HEARTS, 3)).empty());  // under the top: nothing
}

TEST_F(Board, TapOnACardInsideAColumnMovesItsRun) {
  BoardBuilder(game)
      .Lay(ParentType::T1, {{Id(Suit::CLUBS, 13), false},
                            {Id(Suit::HEARTS, 9)},
                            {Id(Suit::CLUBS, 8)},
                            {Id(Suit::DIAMONDS, 7)}})
      .Lay(ParentType::T3, {{Id(Suit::SPADES, 10)}})
      .Done();
  // The nine takes the eight and seven along. One flip record for the king of clubs comes first,
  // then one move for each card from the bottom of the run up, landing at indices 1 to 3 above the
  // ten. Undo has to reverse all four.
  const Operation list = Play(game.Tap(CardOf(Suit::HEARTS, 9)));
  ASSERT_EQ(list.size(), 4U);
  EXPECT_TRUE(list[0].NeedFlip());
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(list[static_cast<std::size_t>(k)].to.type, ParentType::T3);
    EXPECT_EQ(list[static_cast<std::size_t>(k)].to.index, k);
  }
  EXPECT_EQ(PileText(game.tableaus[2]), "s10 h9 c8 d7");
  EXPECT_EQ(PileText(game.tableaus[0]), "c13");

  game.Undo();
  EXPECT_EQ(PileText(game.tableaus[0]), "-c13 h9 c8 d7");
  EXPECT_EQ(PileText(game.tableaus[2]), "s10");
}

TEST_F(Board, ALoneKingTappedMovesToAnotherEmptyColumn) {
  BoardBuilder(game).Lay(ParentType::T4, {{Id(Suit::HEARTS, 13)}}).Done();
  const Operation list = game.Tap(CardOf(Suit::HEARTS, 13));
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].to.type, ParentType::T1);
  // A tap may shift the king from one empty column to another, but the lookup used for tips finds
  // no target, since that move gains nothing.
  EXPECT_EQ(game.FindReceiveTableauForTip(CardOf(Suit::HEARTS, 13)), nullptr);
}

TEST_F(Board, RefusedTapsChangeNothing) {
  Deal(1);
  const std::string before = WholeBoardText(game);
  EXPECT_TRUE(game.Tap(CardOf(Suit::CLUBS, 3)).empty());  // fits nowhere
  EXPECT_TRUE(game.Tap(CardOf(Suit::CLUBS, 2)).empty());  // face down
  EXPECT_TRUE(game.Tap(*game.stock[3]).empty());          // inside the stock
  EXPECT_EQ(WholeBoardText(game), before);
}

TEST_F(Board, DropsFollowTheOrderRules) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::SPADES, 5)
      .Lay(ParentType::T1,
           {{Id(Suit::CLUBS, 4), false}, {Id(Suit::SPADES, 6)}, {Id(Suit::HEARTS, 5)}})
      .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 6)}})
      .Lay(ParentType::T3, {{Id(Suit::CLUBS, 12)}})
      .Lay(ParentType::Waste, {{Id(Suit::HEARTS, 13)}, {Id(Suit::DIAMONDS, 11)}})
      .Done();
  struct Case {
    const char* what;
    int card;
    ParentType target;
    bool accepted;
  };
  // The cases share one board, so their order matters. An accepted drop changes it: once the jack
  // of diamonds has left the waste, the king of hearts is the waste top and could go to an empty
  // column, so its refusal has to be tested earlier. The six of spades would fit foundation 1, but
  // it carries the five of hearts, and a foundation takes single cards only.
  const Case cases[] = {
      {"run of two on a foundation", Id(Suit::SPADES, 6), ParentType::F1, false},
      {"back on its own column", Id(Suit::HEARTS, 5), ParentType::T1, false},
      {"same colour on a tableau", Id(Suit::HEARTS, 5), ParentType::T2, false},
      {"queen on an empty column", Id(Suit::CLUBS, 12), ParentType::T4, false},
      {"waste card under the top", Id(Suit::HEARTS, 13), ParentType::T5, false},
      {"face-down card", Id(Suit::CLUBS, 4), ParentType::T2, false},
      {"stock card", Id(Suit::CLUBS, 1), ParentType::T2, false},
      {"on no pile", Id(Suit::HEARTS, 5), ParentType::None, false},
      {"on the waste, whose top it fits", Id(Suit::CLUBS, 12), ParentType::Waste, false},
      {"on the stock", Id(Suit::HEARTS, 5), ParentType::Stock, false},
      {"waste top on a fitting queen", Id(Suit::DIAMONDS, 11), ParentType::T3, true},
      {"run onto an empty column is refused for a six", Id(Suit::SPADES, 6), ParentType::T5, false},
  };
  for (const Case& c : cases) {
    const std::string before = WholeBoardText(game);
    const Operation list = game.Drop(*game.GetCard(c.card), c.target);
    EXPECT_EQ(!list.empty(), c.accepted) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(WholeBoardText(game), before) << c.what;
    }
  }
}

TEST_F(Board, DropOfARunOnATableauTurnsTheUncoveredCard) {
  BoardBuilder(game)
      .Lay(ParentType::T1,
           {{Id(Suit::CLUBS, 4), false}, {Id(Suit::SPADES, 7)}, {Id(Suit::HEARTS, 6)}})
      .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 8)}})
      .Done();
  const Operation list = game.Drop(CardOf(Suit::SPADES, 7), ParentType::T2);
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list[0].id, Id(Suit::CLUBS, 4));
  EXPECT_EQ(PileText(game.tableaus[1]), "d8 s7 h6");
  EXPECT_EQ(PileText(game.tableaus[0]), "c4");
}

TEST_F(Board, ARunLiftedOffAFoundationIsRefused) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 3)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 3)}})
      .Lay(ParentType::T2, {{Id(Suit::SPADES, 4)}})
      .Done();
  // The two of hearts would fit the three of spades, but the three of hearts lies on it, and a
  // foundation gives up only its top card.
  EXPECT_TRUE(game.Drop(CardOf(Suit::HEARTS, 2), ParentType::T1).empty());
  EXPECT_EQ(game.Drop(CardOf(Suit::HEARTS, 3), ParentType::T2).size(), 1U);
}

TEST_F(Board, MagicWandTakesTheHiddenCardAndTurnsIt) {
  // All foundations empty: the ace of spades face down beats the ace of clubs in the stock.
  BoardBuilder(game)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 1), false}, {Id(Suit::HEARTS, 9)}})
      .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 1)}})
      .Lay(ParentType::T3, {{Id(Suit::HEARTS, 1)}})
      .Done();
  // The aces of diamonds and hearts are column tops that the player can move without help. The
  // wand prefers the buried ace, and a single record both turns it and sends it to the first empty
  // foundation.
  EXPECT_EQ(game.CouldMagicWandCard(), &CardOf(Suit::SPADES, 1));
  const Operation list = game.MagicWand();
  ASSERT_EQ(list.size(), 1U);
  EXPECT_TRUE(list[0].NeedFlip());
  EXPECT_EQ(list[0].to.type, ParentType::F1);
  EXPECT_EQ(PileText(game.tableaus[0]), "h9");  // the card above stays where it was
}

TEST_F(Board, MagicWandSkipsACardThePlayerCanReach) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 5)
      .FoundationUpTo(ParentType::F2, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F3, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 13)
      .Lay(ParentType::T1, {{Id(Suit::HEARTS, 6)}, {Id(Suit::HEARTS, 7)}})
      .Done();
  // The other three suits are complete, so the six of hearts is the only card a foundation can
  // take. It already lies face up under the seven, and the wand leaves it alone.
  EXPECT_EQ(game.CouldMagicWandCard(), nullptr);
  EXPECT_TRUE(game.MagicWand().empty());
}

TEST_F(Board, MagicWandOnAColumnTopTurnsTheCardBelowFirst) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 10)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 12), false}, {Id(Suit::SPADES, 11)}})
      .Lay(ParentType::T2, {{Id(Suit::SPADES, 13)}})
      .Done();
  // Spades stand at ten and the other suits are complete, so the jack is the next card. Taking it
  // uncovers the queen, whose record is a flip without a move; Undo has to turn it face down
  // again.
  const Operation list = Play(game.MagicWand());
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].id, Id(Suit::SPADES, 12));
  EXPECT_TRUE(list[0].NeedFlip());
  EXPECT_FALSE(list[0].NeedMove());
  game.Undo();
  EXPECT_EQ(PileText(game.tableaus[0]), "-s12 s11");
}

TEST_F(Board, ShuffleExchangesOnlyFaceDownCardsAndClearsTheHistory) {
  Deal(1);
  Play(game.Draw());
  Play(game.Draw());
  std::vector<std::string> faceUp;
  // Keeps the text of each column's top card, the part after the last space. For the single card
  // in column 0 rfind finds no space and returns npos, and adding 1 wraps to 0, so the whole text
  // is kept.
  for (const Pile& pile : game.tableaus)
    faceUp.push_back(PileText(pile).substr(PileText(pile).rfind(' ') + 1));
  Pcg32 random(3);
  // The two drawn cards return to the stock, which makes 22 + 2 = 24 again. The history has to go
  // because its records name cards and positions that the exchange has made stale.
  ASSERT_TRUE(game.Shuffle(random));
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_TRUE(game.Undo().empty());
  EXPECT_EQ(game.shuffleCount, 1);
  EXPECT_TRUE(game.waste.Empty());
  EXPECT_EQ(game.stock.Count(), 24);
  for (int i = 0; i < kTableauCount; ++i) {
    const std::string text = PileText(game.tableaus[i]);
    EXPECT_EQ(text.substr(text.rfind(' ') + 1), faceUp[static_cast<std::size_t>(i)]);
    EXPECT_EQ(game.tableaus[i].Count(), i + 1);
  }
  for (Card* card : game.stock) EXPECT_FALSE(card->faceUp);
  EXPECT_NE(game.StockTop()->id, 29);  // with this seed the top changed
}

TEST_F(Board, ShuffleNeedsAStockCardAndAFaceDownTableauCard) {
  BoardBuilder(game).Lay(ParentType::T1, {{Id(Suit::CLUBS, 5), false}}).Done();
  while (!game.stock.Empty()) game.stock.Top()->MoveTo(game.tableaus[1]);
  // Tableau 1 still has its face-down five of clubs, so it is the empty stock that makes the
  // shuffle fail here. A refused shuffle must not be counted.
  for (Card* card : game.tableaus[1]) card->faceUp = true;
  Pcg32 random(1);
  EXPECT_FALSE(game.Shuffle(random));
  EXPECT_EQ(game.shuffleCount, 0);
}

TEST_F(Board, UndoOnAnEmptyHistoryDoesNothing) {
  Deal(1);
  game.score = 10;
  EXPECT_FALSE(game.PopCardTransforms().has_value());
  EXPECT_TRUE(game.Undo().empty());
  // With nothing to take back, neither the score nor the undo count is charged.
  EXPECT_EQ(game.score, 10);
  EXPECT_EQ(game.undoCount, 0);
}

TEST_F(Board, CountersFollowScoreAndTime) {
  Deal(1);
  game.score = 20;
  game.UpdateScore(-50);
  EXPECT_EQ(game.score, 0);
  for (int k = 0; k < 25; ++k) game.AddTime();
  EXPECT_EQ(game.time, 25);
  EXPECT_EQ(game.settleTime, 20);
  game.score = 1;
  // Undo costs points, and with only 1 left the score stops at 0. The draw and its undo together
  // give a move count of 2, so taking a move back does not lower it.
  Play(game.Draw());
  game.Undo();
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.MoveCount(), 2);
  EXPECT_FALSE(game.NoUndo());
}

TEST_F(Board, PileQueriesAndMaps) {
  Deal(1);
  EXPECT_EQ(game.TableauFaceUpMax(6), &CardOf(Suit::HEARTS, 2));
  EXPECT_EQ(game.TableauBottom(6)->id, 22);
  EXPECT_EQ(game.FirstEmptyFoundation(), &game.foundations[0]);
  EXPECT_EQ(game.FirstEmptyTableau(), nullptr);
  EXPECT_EQ(game.TypeToParent(ParentType::None), nullptr);
  // The ace of diamonds has id 14. Columns 0 to 3 use ids 1 to 10, so column 4 starts at 11 and
  // holds it at index 3. A card that is not in the kind of pile asked about gives -1 for both
  // numbers.
  EXPECT_EQ(game.IndexInTableau(CardOf(Suit::DIAMONDS, 1)), std::make_pair(4, 3));
  EXPECT_EQ(game.IndexInFoundation(CardOf(Suit::DIAMONDS, 1)), std::make_pair(-1, -1));
  EXPECT_EQ(game.IndexInStock(*game.StockTop()), 23);
  EXPECT_TRUE(game.SameParent(CardOf(Suit::CLUBS, 4), CardOf(Suit::CLUBS, 6)));
  // Types 1 to 13 cover the stock, the waste, four foundations and seven columns, and each must
  // map to its pile and back.
  for (int type = 1; type <= 13; ++type) {
    EXPECT_EQ(game.ParentToType(game.TypeToParent(static_cast<ParentType>(type))),
              static_cast<ParentType>(type));
  }
  EXPECT_EQ(KlondikeGame::TableauIndex(ParentType::T3), 2);
  EXPECT_EQ(KlondikeGame::FoundationIndex(ParentType::Waste), -1);
  EXPECT_EQ(KlondikeGame::IndexToTableauType(7), ParentType::None);
  EXPECT_FALSE(game.TableauFaceUp(0)->empty());
}

TEST_F(Board, PressAndDragEligibility) {
  Deal(1);
  // Two draws are needed so that the waste has a covered card to refuse as well as a top card to
  // accept. The stock top can be pressed but not dragged.
  Play(game.Draw());
  Play(game.Draw());
  EXPECT_TRUE(game.IsPressable(*game.StockTop()));
  EXPECT_FALSE(game.IsDraggable(*game.StockTop()));
  EXPECT_TRUE(game.IsPressable(*game.WasteTop()));
  EXPECT_FALSE(game.IsPressable(*game.waste[0]));
  EXPECT_FALSE(game.IsPressable(CardOf(Suit::CLUBS, 2)));
  EXPECT_TRUE(game.IsDraggable(CardOf(Suit::CLUBS, 3)));
}

}  // namespace
}  // namespace Dev::Klondike
