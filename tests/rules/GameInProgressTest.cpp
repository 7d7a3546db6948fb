/*
 * Tests the layer that turns finished operations into score, history and a settled win. The game
 * produces the records, OperationBegins pushes and scores them, and OperationLands checks for the
 * win and the lack of moves, so the two calls must come in that order. Tools and automatic
 * completion go through the same object but keep their own counts and do not push records
 * themselves. Much of the checking is about things that must happen once, such as the time bonus,
 * or not at all when a request is refused.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "GameInProgress.h"
#include "KlondikeGame.h"
#include "Pcg32.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;
using Testing::IdentityBoard;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

// Drives the sequence as a front end does: the operation is applied, begins, then lands.
class Progress : public ::testing::Test {
 protected:
  bool Play(const Operation& records, bool undo = false) {
    EXPECT_FALSE(records.empty());
    progress.OperationBegins(records, undo);
    // True means that this landing has won the deal and paid the bonus, not merely that the
    // operation was accepted.
    return progress.OperationLands(records);
  }
  void DrawAllAndRecycle() {
    while (!game.stock.Empty()) Play(game.Draw());
    Play(game.Recycle());
  }
  Card& CardOf(int id) { return *game.GetCard(id); }

  // Declared before progress, which is built from a reference to it; members are initialised in
  // the order of their declaration.
  KlondikeGame game;
  GameInProgress progress{game};
};

TEST_F(Progress, AForwardOperationIsPushedAndScoredAndAnUndoScoredBackWithoutAPush) {
  BoardBuilder(game, 1)
      .Lay(ParentType::T1, {{Id(Suit::CLUBS, 4), false}, {Id(Suit::HEARTS, 1)}})
      .Done();
  Play(game.Tap(CardOf(Id(Suit::HEARTS, 1))));  // the four turns up, the ace goes home
  EXPECT_EQ(game.score, 15);
  EXPECT_EQ(game.opHistory.size(), 1U);
  EXPECT_EQ(game.transformCount, 1);
  Play(game.Undo(), true);  // -2 for the undo, -5 and -10 back
  // The sum would be 15 - 2 - 5 - 10 = -2, but the score stops at zero.
  EXPECT_EQ(game.score, 0);
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_EQ(game.undoCount, 1);
  // The undone move is not taken off the count: the tap and its undo make two.
  EXPECT_EQ(game.MoveCount(), 2);
}

// A recycle pays as it begins, counting itself among the history's recycles; its undo
// does not pay again.
TEST_F(Progress, ARecyclePaysItsChargeOnceAsItBegins) {
  struct Case {
    int draw;
    int recycles;
    int scoreAfter;
  };
  // In draw one each recycle costs 100, so three take 500 down to 200. In draw three the first two
  // are free, and four together cost 40.
  for (const Case c : {Case{1, 1, 400}, Case{1, 3, 200}, Case{3, 2, 500}, Case{3, 4, 460}}) {
    game.draw = c.draw;
    game.NewGame(IdentityBoard());
    // Set after the deal and high enough that no case reaches zero, where part of a charge would
    // be lost.
    game.score = 500;
    for (int k = 0; k < c.recycles; ++k) DrawAllAndRecycle();
    EXPECT_EQ(game.score, c.scoreAfter) << "draw " << c.draw << ", " << c.recycles << " recycles";
    Play(game.Undo(), true);
    // The undo takes its usual 2 points and gives the charge back to nobody: 400 becomes 398, not
    // 498.
    EXPECT_EQ(game.score, std::max(0, c.scoreAfter - 2)) << "an undone recycle pays nothing";
  }
}

// Four full foundations but for the king of spades, which waits on column 1.
class LastCard : public Progress {
 protected:
  void SetUp() override {
    BoardBuilder(game, 1)
        .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
        .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
        .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
        .FoundationUpTo(ParentType::F4, Suit::SPADES, 12)
        .Lay(ParentType::T1, {{Id(Suit::SPADES, 13)}})
        .Done();
    // The bonus is 700000 divided by the time, so 350 gives 2000.
    game.time = 350;
  }
};

// The table reports a landing once per card that flew: the bonus is paid once only.
TEST_F(LastCard, TheLandingThatWinsSettlesTheTimeBonusOnce) {
  const Operation records = game.Tap(CardOf(Id(Suit::SPADES, 13)));
  progress.OperationBegins(records, false);
  EXPECT_FALSE(game.complete);  // not before the card has landed
  EXPECT_TRUE(progress.OperationLands(records));
  EXPECT_TRUE(game.complete);
  EXPECT_EQ(game.score, 10 + 2000);
  // The complete flag set by the first landing blocks a second payment, whether it comes from a
  // repeated landing or a direct SettleWin.
  EXPECT_FALSE(progress.OperationLands(records));
  EXPECT_FALSE(progress.SettleWin());
  EXPECT_EQ(game.score, 2010);
}

TEST_F(LastCard, AnUndoneWinStaysSettled) {
  ASSERT_TRUE(Play(game.Tap(CardOf(Id(Suit::SPADES, 13)))));
  Play(game.Undo(), true);
  EXPECT_TRUE(game.complete);
  EXPECT_FALSE(Play(game.Tap(CardOf(Id(Suit::SPADES, 13))))) << "won again, paid again";
  // Undoing takes 2 and the card's 10, and replaying returns the 10, which makes 2008. The bonus
  // of 2000 is neither taken back nor added again.
  EXPECT_EQ(game.score, 2010 - 2 - 10 + 10);
}

// Each ace lies under its king, face down: nothing the stock holds can ever be played.
TEST_F(Progress, ALandingKeepsTheNoMoveRecord) {
  BoardBuilder builder(game, 1);
  const Suit suits[] = {Suit::CLUBS, Suit::DIAMONDS, Suit::HEARTS, Suit::SPADES};
  for (int i = 0; i < 4; ++i) {
    builder.Lay(KlondikeGame::IndexToTableauType(i),
                {{Id(suits[i], 1), false}, {Id(suits[i], 13), false}, {Id(suits[i], 2)}});
  }
  builder.Done();
  // Cleared first, so the value checked below can only come from the landing of the draw.
  game.wasteTopIdWhenNoMove = -1;
  Play(game.Draw());
  ASSERT_TRUE(game.IsNoMove());
  EXPECT_EQ(game.wasteTopIdWhenNoMove, game.WasteTop()->id);
  EXPECT_EQ(game.opHistoryCountWhenNoMove, 1);
}

TEST_F(Progress, TheToolsCountOnlyWhatTheyDid) {
  game.draw = 1;
  game.NewGame(IdentityBoard());
  Play(game.Draw());
  Card* target = game.CouldMagicWandCard();
  ASSERT_NE(target, nullptr);
  ASSERT_FALSE(progress.UseMagicWand().empty());
  EXPECT_TRUE(target->IsInFoundation());
  EXPECT_EQ(game.useMagicCount, 1);
  // The one entry is the draw made earlier. The wand has already moved its card, but its caller
  // must pass the returned records on to get them into the history.
  EXPECT_EQ(game.opHistory.size(), 1U) << "the wand's records are pushed when they are shown";

  Pcg32 random(4);
  EXPECT_TRUE(progress.UseShuffle(random));
  EXPECT_EQ(game.shuffleCount, 1);
  // A shuffle empties the history, so no operation from before it can be undone.
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_TRUE(game.waste.Empty());

  ASSERT_TRUE(progress.CanHint());
  progress.CountHint();
  EXPECT_EQ(game.hintCount, 1);

  for (Pile& column : game.tableaus) {
    for (Card* card : column) card->faceUp = true;
  }
  // The stock still has cards, but the exchange needs a face-down card on a column. A refused
  // shuffle leaves the count as it was.
  EXPECT_FALSE(progress.UseShuffle(random));  // nothing face down to exchange
  EXPECT_EQ(game.shuffleCount, 1);
  // Walks the full card list and not the piles, since MoveTo changes the piles during the loop.
  // Suits are ignored: it is enough that every card counts as lying in a foundation.
  for (const Card* card : game.allCards) {
    if (card->IsInFoundation()) continue;
    CardOf(card->id).MoveTo(game.foundations[0]);  // every card home: no wand card left
  }
  EXPECT_TRUE(progress.UseMagicWand().empty());
  EXPECT_EQ(game.useMagicCount, 1);
}

// Four suits in columns 1 to 4, kings at the bottom, all face up.
class AutoFinish : public Progress {
 protected:
  void SetUp() override {
    BoardBuilder builder(game, 3);
    const Suit suits[] = {Suit::CLUBS, Suit::DIAMONDS, Suit::HEARTS, Suit::SPADES};
    for (int s = 0; s < 4; ++s) {
      for (int rank = 13; rank >= 1; --rank)
        builder.Lay(KlondikeGame::IndexToTableauType(s), {{Id(suits[s], rank)}});
    }
    builder.Done();
  }
};

TEST_F(AutoFinish, EveryCollectedCardPaysTenAndTheLastStepWins) {
  ASSERT_TRUE(game.CouldAutoComplete());
  game.gameTipComputer.tempCtfsList.push_back(Operation{CardTransform{}});
  ASSERT_TRUE(progress.BeginAutoComplete());
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty()) << "a stored plan no longer fits";
  int collected = 0;
  AutoCompleteStep step = progress.PlayAutoCompleteStep();
  // The 52 collects and the closing step fit within 60, and the bound stops a run that finds no
  // end. The Win step leaves the loop before it could be counted.
  for (int k = 0; k < 60 && !step.Ends(); ++k, step = progress.PlayAutoCompleteStep()) {
    if (step.kind == AutoCompleteStepKind::Collect) {
      ++collected;
      EXPECT_TRUE(IsTableauType(step.from));
    }
  }
  EXPECT_EQ(step.kind, AutoCompleteStepKind::Win);
  EXPECT_EQ(collected, 52);
  EXPECT_EQ(game.score, 520);
  EXPECT_TRUE(game.opHistory.empty());  // the steps record nothing
  // The last step reports the win but pays no bonus; SettleWin does that. Here 700000 / 1400 = 500
  // is added to the 520 from the cards.
  game.time = 1400;
  EXPECT_TRUE(progress.SettleWin());
  EXPECT_EQ(game.score, 1020);
  EXPECT_FALSE(progress.BeginAutoComplete()) << "a won deal is not completed again";
}

TEST_F(AutoFinish, ItIsNotOfferedWhileACardIsFaceDown) {
  game.TableauTop(0)->faceUp = false;
  EXPECT_FALSE(progress.BeginAutoComplete());
  game.TableauTop(0)->faceUp = true;
  Play(game.Tap(*game.TableauTop(0)));  // one operation before the completion starts
  ASSERT_TRUE(progress.BeginAutoComplete());
  // The tap made before the start is the one operation in the history at that moment.
  EXPECT_EQ(game.opHistoryCountBeforeAutoComplete, 1);
}

TEST_F(Progress, ANewDealForgetsThePlanAndAFirstDealPlaysDrawOne) {
  Pcg32 random(8);
  ASSERT_TRUE(game.IsEmpty());
  game.gameTipComputer.tempCtfsList.push_back(Operation{CardTransform{}});
  ASSERT_TRUE(progress.NewRandomDeal(random));
  EXPECT_EQ(game.draw, 1);
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty());

  game.draw = 3;
  // A copy, because the next deal replaces the game's own board.
  const std::vector<int> board = game.gameBoard;
  Play(game.Draw());
  ASSERT_TRUE(progress.NewRandomDeal(random));
  EXPECT_EQ(game.draw, 3) << "a later deal keeps the draw mode";
  EXPECT_NE(game.gameBoard, board);
  game.gameTipComputer.tempCtfsList.push_back(Operation{CardTransform{}});
  Play(game.Draw());
  ASSERT_TRUE(progress.Replay());
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty());
  // Three ids are not a full deck. The refusal comes before anything changes, so the replayed deal
  // keeps its 24 stock cards and draw three, although draw one was asked for.
  EXPECT_FALSE(progress.NewDeal({1, 2, 3}, DrawMode::One));  // refused: nothing dealt
  EXPECT_EQ(game.stock.Count(), 24);
  EXPECT_EQ(game.draw, 3);
  ASSERT_TRUE(progress.NewDeal(IdentityBoard(), DrawMode::One));
  EXPECT_EQ(game.draw, 1);
  // The columns take ids 1 to 28, so 29 is the first card to draw.
  EXPECT_EQ(game.StockTop()->id, 29);
}

}  // namespace
}  // namespace Dev::Klondike
