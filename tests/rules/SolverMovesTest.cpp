#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "KlondikeSolver.h"
#include "SolverMoves.h"
#include "SolverReplay.h"
#include "SolverState.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

// Small positions near the end of a deal, for the moves the search leaves out: each
// reduction must cut where its argument holds and keep every move a win needs.
class SolverMovesPosition : public ::testing::Test {
 protected:
  KlondikeGame game;

  // The moves of the position with the reductions on.
  std::vector<SolverAction> Moves() {
    SolverState s;
    SolverContext context;
    EXPECT_EQ(s.Read(game, context), "");
    SolverMoves::List list;
    const int count = SolverMoves::Generate(s, context, true, list);
    return {list.begin(), list.begin() + count};
  }
  // Solves with and without the reductions; both must win, and the win must replay.
  void ExpectWonEitherWay() {
    SolverSettings settings;
    settings.maxStates = 100'000;
    SolverSettings plain = settings;
    plain.dominance = false;
    const SolverOutcome full = KlondikeSolver(plain).Solve(game);
    const SolverOutcome reduced = KlondikeSolver(settings).Solve(game);
    ASSERT_EQ(full.verdict, SolverVerdict::Solvable);
    ASSERT_EQ(reduced.verdict, SolverVerdict::Solvable);
    const SolutionPlay play = PlaySolution(game, reduced.moves);
    EXPECT_EQ(play.failure, "");
    EXPECT_EQ(FoundationCardCount(game), 52);
  }
};

bool BringsDown(const std::vector<SolverAction>& moves, int suit) {
  for (const SolverAction& move : moves) {
    if (move.source == SolverAction::Foundation && move.from == suit) return true;
  }
  return false;
}

// The hearts are all up and the spades jack, alone face up, can only go onto the hearts
// queen: the king must come down into an empty column, with nothing to lay on it, only
// so that the queen beneath it can come down onto a black king and take the jack.
TEST_F(SolverMovesPosition, BringsACardDownSoThatTheOneBeneathItCanFollow) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 11)
      .FoundationUpTo(ParentType::F3, Suit::SPADES, 9)
      .FoundationUpTo(ParentType::F4, Suit::CLUBS, 11)
      .Lay(ParentType::T1, {{Id(Suit::DIAMONDS, 13), false},
                            {Id(Suit::SPADES, 12), false},
                            {Id(Suit::CLUBS, 12), false},
                            {Id(Suit::SPADES, 10), false},
                            {Id(Suit::DIAMONDS, 12), false},
                            {Id(Suit::SPADES, 11)}})
      .Lay(ParentType::T2, {{Id(Suit::SPADES, 13)}})
      .Lay(ParentType::T3, {{Id(Suit::CLUBS, 13)}})
      .Done();
  EXPECT_TRUE(BringsDown(Moves(), SuitOf(Id(Suit::HEARTS, 13))));
  ExpectWonEitherWay();
}

// The same without the black kings: the queen would have nowhere to go, and the king
// has nothing to hold, so it stays up.
TEST_F(SolverMovesPosition, LeavesACardUpThatNothingCouldFollow) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 11)
      .FoundationUpTo(ParentType::F3, Suit::SPADES, 9)
      .FoundationUpTo(ParentType::F4, Suit::CLUBS, 11)
      .Lay(ParentType::T1, {{Id(Suit::DIAMONDS, 13), false},
                            {Id(Suit::SPADES, 13), false},
                            {Id(Suit::CLUBS, 13), false},
                            {Id(Suit::SPADES, 12), false},
                            {Id(Suit::CLUBS, 12), false},
                            {Id(Suit::SPADES, 10), false},
                            {Id(Suit::DIAMONDS, 12), false},
                            {Id(Suit::SPADES, 11)}})
      .Done();
  EXPECT_FALSE(BringsDown(Moves(), SuitOf(Id(Suit::HEARTS, 13))));
}

}  // namespace
}  // namespace Dev::Klondike
