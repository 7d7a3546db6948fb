/*
 * Plays moves on small built boards or a fixed deal and checks the running score. A move changes
 * the game first; the operation it returns then goes to ScoreStrategy, which works out the points
 * and writes them to game.score. Undo takes the same path with the operation that reverses the
 * move. Scores build up from step to step, so the order of moves within a test matters. Recycle
 * charges, the time bonus and auto-collected cards go through calls of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "ScoreStrategy.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;
using Testing::IdentityBoard;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

class Scoring : public ::testing::Test {
 protected:
  // As the play screen does: scored when the animation begins.
  void Play(Operation operation) {
    // The argument is evaluated before this body runs, so the move is already on the board. A
    // failed ASSERT leaves only this helper; the test itself goes on, unscored.
    ASSERT_FALSE(operation.empty());
    scoring.UpdateNormalScore(game, operation, false);
  }
  void Undo() {
    Operation reversed = game.Undo();
    ASSERT_FALSE(reversed.empty());
    scoring.UpdateNormalScore(game, reversed, true);
  }
  Card& CardOf(int id) { return *game.GetCard(id); }

  KlondikeGame game;
  ScoreStrategy scoring;
};

TEST_F(Scoring, ForwardOperationsScoreEveryMatchingRule) {
  BoardBuilder(game, 1)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 3)
      .Lay(ParentType::T1, {{Id(Suit::CLUBS, 4), false}, {Id(Suit::HEARTS, 1)}})
      .Lay(ParentType::T2, {{Id(Suit::SPADES, 6)}})
      .Lay(ParentType::Waste, {{Id(Suit::DIAMONDS, 5)}})
      .Done();
  Play(game.Tap(CardOf(Id(Suit::HEARTS, 1))));  // the turn of the four first, then the ace up
  EXPECT_EQ(game.score, 15);
  Play(game.Tap(CardOf(Id(Suit::DIAMONDS, 5))));  // waste to tableau
  EXPECT_EQ(game.score, 20);
  Play(game.Draw());
  EXPECT_EQ(game.score, 20);
  Play(game.Drop(CardOf(Id(Suit::CLUBS, 4)), ParentType::F1));
  EXPECT_EQ(game.score, 30);
  // Leaving the foundation costs 15, more than the 10 the card earned going up: 30 - 15 = 15.
  Play(game.Drop(CardOf(Id(Suit::CLUBS, 4)), ParentType::T2));  // back down onto the five
  EXPECT_EQ(game.score, 15);
  EXPECT_EQ(game.opHistory.size(), 5U);
  EXPECT_EQ(game.transformCount, 5);
}

TEST_F(Scoring, TheWandScoresAHiddenTableauCardTwiceAndAStockCardNotAtAll) {
  BoardBuilder(game, 1)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 1), false}, {Id(Suit::SPADES, 9)}})
      .Done();
  // Five for turning up the ace and ten for the foundation make 15; moving the nine off it adds
  // nothing.
  Play(game.MagicWand());
  EXPECT_EQ(game.score, 15);
  Play(game.MagicWand());  // the ace of clubs, from the stock
  EXPECT_EQ(game.score, 15);
}

TEST_F(Scoring, UndoTakesPointsBackAfterItsCharge) {
  game.draw = 1;
  game.NewGame(IdentityBoard());
  game.score = 3;
  Play(game.Draw());
  Undo();
  EXPECT_EQ(game.score, 1);

  game.score = 1;
  Play(game.Tap(CardOf(1)));  // the ace of clubs up: +10
  EXPECT_EQ(game.score, 11);
  Undo();  // -2, then -10
  // 11 - 2 - 10 would be -1, but the score stops at zero.
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.undoCount, 2);
}

TEST_F(Scoring, AWasteCardOnATableauGivesFiveAndItsUndoTakesThemBack) {
  BoardBuilder(game, 1)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 6)}})
      .Lay(ParentType::Waste, {{Id(Suit::HEARTS, 5)}})
      .Done();
  game.score = 20;
  Play(game.Tap(CardOf(Id(Suit::HEARTS, 5))));
  EXPECT_EQ(game.score, 25);
  Undo();
  EXPECT_EQ(game.score, 18);
}

TEST_F(Scoring, UndoingAFoundationToTableauMoveReturnsOnlyTen) {
  BoardBuilder(game, 1)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 5)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 6)}})
      .Done();
  game.score = 30;
  Play(game.Drop(CardOf(Id(Suit::HEARTS, 5)), ParentType::T1));
  EXPECT_EQ(game.score, 15);
  // The move cost 15 but only 10 come back, so 30 ends as 23 instead of 28.
  Undo();
  EXPECT_EQ(game.score, 23);  // -2 for the undo, +10
}

TEST_F(Scoring, UndoingATurnedCardTakesItsFiveBack) {
  BoardBuilder(game, 1)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 1)
      .Lay(ParentType::T1, {{Id(Suit::HEARTS, 9), false}, {Id(Suit::CLUBS, 2)}})
      .Done();
  Play(game.Tap(CardOf(Id(Suit::CLUBS, 2))));
  EXPECT_EQ(game.score, 15);
  Undo();  // -2, -5 for the card turned down, -10 for the card off the foundation
  EXPECT_EQ(game.score, 0);
  // From zero the losses were cut off, since 15 - 17 is negative. Starting at 40 leaves room for
  // the whole sum, 38, so a missing deduction would show.
  game.score = 40;
  Play(game.Tap(CardOf(Id(Suit::CLUBS, 2))));
  Undo();
  EXPECT_EQ(game.score, 40 + 15 - 2 - 5 - 10);
}

// Draws the whole stock and recycles it, charged as the play screen charges it.
void DrawAllAndRecycle(KlondikeGame& game, const ScoreStrategy& scoring) {
  while (!game.stock.Empty()) scoring.UpdateNormalScore(game, game.Draw(), false);
  scoring.UpdateNormalScore(game, game.Recycle(), false);
  // The recycle is already in the history when it is charged, so it counts itself: in draw 3 the
  // third call is the first to cost 20.
  scoring.RecycleWaste(game);
}

TEST_F(Scoring, DrawOneChargesEveryRecycle) {
  game.draw = 1;
  game.NewGame(IdentityBoard());
  game.score = 250;
  DrawAllAndRecycle(game, scoring);
  EXPECT_EQ(game.score, 150);
  DrawAllAndRecycle(game, scoring);
  EXPECT_EQ(game.score, 50);
  DrawAllAndRecycle(game, scoring);
  EXPECT_EQ(game.score, 0);
}

TEST_F(Scoring, DrawThreeChargesFromTheThirdRecycleInTheHistory) {
  game.draw = 3;
  game.NewGame(IdentityBoard());
  game.score = 100;
  DrawAllAndRecycle(game, scoring);
  DrawAllAndRecycle(game, scoring);
  EXPECT_EQ(game.score, 100);
  DrawAllAndRecycle(game, scoring);
  EXPECT_EQ(game.score, 80);
  Undo();  // the third recycle leaves the history
  // The undo costs 2 and does not give back the 20 the recycle cost: 80 - 2 = 78.
  EXPECT_EQ(game.score, 78);
  // Two recycles remain in the history, so this one is the third again and costs another 20.
  scoring.UpdateNormalScore(game, game.Recycle(), false);
  scoring.RecycleWaste(game);
  EXPECT_EQ(game.score, 58);

  Pcg32 random(3);
  ASSERT_TRUE(game.Shuffle(random));  // the history starts again
  DrawAllAndRecycle(game, scoring);
  // After the shuffle this is a first recycle again, so it is free.
  EXPECT_EQ(game.score, 58);
}

TEST(ScoreStrategyTimeBonus, DividesSevenHundredThousandByTheSeconds) {
  struct Case {
    float time;
    int bonus;
  };
  // Fractions are dropped: 700000 / 3 gives 233333, and a billion seconds give 0. NaN has its own
  // row because it is neither less than nor greater than one second.
  const Case cases[] = {{350, 2000},
                        {1400, 500},
                        {3, 233333},
                        {1, 700000},
                        {1e9F, 0},
                        // A clock that never ran counts as its first second.
                        {0, 700000},
                        {-5, 700000},
                        {0.5F, 700000},
                        {std::numeric_limits<float>::quiet_NaN(), 700000},
                        {std::numeric_limits<float>::infinity(), 0}};
  for (const Case& c : cases) EXPECT_EQ(ScoreStrategy::TimeBonus(c.time), c.bonus) << c.time;

  KlondikeGame game;
  game.score = 120;
  game.time = 350;
  // The bonus is added to the points already there: 120 + 700000 / 350 = 2120.
  ScoreStrategy().SettleScore(game);
  EXPECT_EQ(game.score, 2120);
}

TEST(ScoreStrategyCollect, EachAutoCollectedCardPaysTen) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(IdentityBoard());
  ScoreStrategy().UpdateToFoundationScore(game);
  EXPECT_EQ(game.score, 10);
}

}  // namespace
}  // namespace Dev::Klondike
