#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "KlondikeSolver.h"
#include "Pcg32.h"
#include "SolverMoves.h"
#include "SolverReplay.h"
#include "SolverSearch.h"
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
    const int count = SolverMoves::Generate(s, context, true, true, list);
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

// A move made only for the move it lets follow is searched as one step with that move:
// over the first moves of four deals every kind of pair is met, each pair is two moves
// the rules allow, and its step, as the search stores it, replays to the same position.
// In draw 3 a talon card laid on a column is searched on its own; in draw 1 never.
TEST(SolverMovePairs, ReplayFromTheirStepToThePositionTheSearchKeyed) {
  std::set<int> kinds;
  for (const int draw : {1, 3}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Pcg32 random(seed);
      KlondikeGame game;
      game.draw = draw;
      game.NewGame(KlondikeGame::RandomBoard(random));
      SolverState root;
      SolverContext context;
      ASSERT_EQ(root.Read(game, context), "");
      std::vector<SolverState> level{root};
      for (int depth = 0; depth < 6; ++depth) {
        std::vector<SolverState> next;
        for (const SolverState& s : level) {
          SolverMoves::List list;
          const int count = SolverMoves::Generate(s, context, true, true, list);
          for (int i = 0; i < count; ++i) {
            const SolverAction& action = list[static_cast<std::size_t>(i)];
            const bool laysTalonCard =
                action.source == SolverAction::Talon && action.to != SolverAction::kToFoundation;
            if (laysTalonCard) {
              EXPECT_EQ(action.follow != 0, draw == 1);
            }
            SolverState played = s;
            SolverMoves::Play(played, action);
            if (action.follow != 0) {
              kinds.insert(action.follow < 8 ? action.follow : 8);
              SolverState between = s;
              between.Apply(action);
              const SolverAction second = action.Then();
              const int card = between.CardOf(second);
              EXPECT_TRUE(second.to == SolverAction::kToFoundation
                              ? between.FitsFoundation(card)
                              : between.FitsColumn(card, second.to));
            }
            SolverState replayed = s;
            std::vector<SolverMove> moves;
            ASSERT_TRUE(SolverMoves::Replay(replayed, SolverMoves::StepOf(s, action), context,
                                            false, moves));
            EXPECT_EQ(moves.size(), action.follow != 0 ? 2U : 1U);
            SolverKey playedKey;
            SolverKey replayedKey;
            ASSERT_TRUE(played.WriteKey(context, playedKey));
            ASSERT_TRUE(replayed.WriteKey(context, replayedKey));
            EXPECT_EQ(playedKey, replayedKey) << "seed " << seed << " draw " << draw;
            if (next.size() < 200) next.push_back(played);
          }
        }
        level = std::move(next);
      }
    }
  }
  EXPECT_EQ(kinds, (std::set<int>{2, 3, 4, 5, 8}));
}

struct DealCase {
  uint64_t seed;
  int draw;
  SolverVerdict verdict;
};

// Searching pairs must give the answers of the search one move at a time, also in a
// search taken up again with pairs after expanding positions without them: each lost
// deal exhausted (in no more positions), each win replayed through the board.
TEST(SolverMovePairs, GiveTheAnswersOfTheSearchOneMoveAtATime) {
  constexpr SolverOrdering kFaceDown{10, 0, 8, 1, 3};
  const DealCase deals[] = {
      {2, 1, SolverVerdict::Solvable},     {3, 1, SolverVerdict::Solvable},
      {4, 3, SolverVerdict::Solvable},     {44, 1, SolverVerdict::Unsolvable},
      {182, 1, SolverVerdict::Unsolvable}, {19, 3, SolverVerdict::Unsolvable},
      {26, 3, SolverVerdict::Unsolvable},  {87, 3, SolverVerdict::Unsolvable}};
  for (const DealCase& deal : deals) {
    Pcg32 random(deal.seed);
    const std::vector<int> board = KlondikeGame::RandomBoard(random);
    KlondikeGame game;
    game.draw = deal.draw;
    ASSERT_TRUE(game.NewGame(board));
    SolverState root;
    SolverContext context;
    ASSERT_EQ(root.Read(game, context), "");
    SolverSettings settings;
    settings.maxStates = 400'000;
    settings.maxMemoryBytes = std::size_t{64} << 20;
    settings.deadlock = false;
    SolverSettings oneMove = settings;
    oneMove.pairs = false;
    const SolverOutcome single = SolverSearch(oneMove, context, kFaceDown).Run(root);
    const SolverOutcome paired = SolverSearch(settings, context, kFaceDown).Run(root);
    oneMove.maxStates = single.states / 2;
    SolverSearch mixed(oneMove, context, kFaceDown);
    ASSERT_EQ(mixed.Run(root).verdict, SolverVerdict::Unknown);
    mixed.SearchPairs(true);
    const SolverOutcome taken = mixed.Resume(settings.maxStates, 0, kFaceDown);
    const std::string what =
        "seed " + std::to_string(deal.seed) + " draw " + std::to_string(deal.draw);
    for (const SolverOutcome* outcome : {&single, &paired, &taken}) {
      ASSERT_EQ(outcome->verdict, deal.verdict) << what;
      if (deal.verdict != SolverVerdict::Solvable) continue;
      KlondikeGame played;
      played.draw = deal.draw;
      played.NewGame(board);
      EXPECT_EQ(PlaySolution(played, outcome->moves).failure, "") << what;
      EXPECT_EQ(FoundationCardCount(played), 52) << what;
    }
    if (deal.verdict == SolverVerdict::Unsolvable) {
      EXPECT_LE(paired.states, single.states) << what;
    }
  }
}

}  // namespace
}  // namespace Dev::Klondike
