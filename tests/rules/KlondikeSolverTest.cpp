#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "KlondikeSolver.h"
#include "Pcg32.h"
#include "SolverDeadlock.h"
#include "SolverMoves.h"
#include "SolverReplay.h"
#include "SolverSearch.h"
#include "SolverState.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

std::vector<int> SeedBoard(uint64_t seed) {
  Pcg32 random(seed);
  return KlondikeGame::RandomBoard(random);
}

// Plays the solution on a fresh deal with the board's own operations.
int FoundationCardsAfterPlaying(const std::vector<int>& board, int draw,
                                const std::vector<SolverMove>& moves) {
  KlondikeGame game;
  game.draw = draw;
  game.NewGame(board);
  const SolutionPlay play = PlaySolution(game, moves);
  EXPECT_EQ(play.failure, "");
  return FoundationCardCount(game);
}

SolverSettings Small() {
  SolverSettings settings;
  settings.maxStates = 200'000;
  settings.maxMemoryBytes = std::size_t{64} << 20;
  return settings;
}

struct SeedCase {
  uint64_t seed;
  int draw;
};

// Deals that solve in few positions, so that the debug build stays quick.
class SolvedDeals : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SolvedDeals, WinWhenReplayedThroughTheBoardOperations) {
  const auto [seed, draw] = GetParam();
  const std::vector<int> board = SeedBoard(seed);
  const SolverOutcome outcome = KlondikeSolver(Small()).Solve(board, draw);
  ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable) << outcome.reason;
  EXPECT_EQ(FoundationCardsAfterPlaying(board, draw, outcome.moves), 52);
  EXPECT_GT(outcome.states, 0U);
  EXPECT_GT(outcome.memoryBytes, 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SolvedDeals,
                         ::testing::Values(SeedCase{2, 1}, SeedCase{3, 1}, SeedCase{4, 1},
                                           SeedCase{2, 3}, SeedCase{4, 3}, SeedCase{7, 3}));

// The reductions of the search must never change an answer: with and without them the
// same deals are solvable and the same ones are proved lost.
TEST(SolverReductions, GiveTheSameAnswersAsThePlainSearch) {
  SolverSettings plain = Small();
  plain.safeMoves = false;
  plain.dominance = false;
  plain.deadlock = false;
  // Seeds 44 and 182 in draw 1 and 19, 26, 41, 87 and 182 in draw 3 are lost deals whose
  // whole reachable space is small even for the plain search.
  const std::vector<std::pair<SeedCase, SolverVerdict>> deals = {
      {{2, 1}, SolverVerdict::Solvable},    {{3, 1}, SolverVerdict::Solvable},
      {{2, 3}, SolverVerdict::Solvable},    {{4, 3}, SolverVerdict::Solvable},
      {{44, 1}, SolverVerdict::Unsolvable}, {{182, 1}, SolverVerdict::Unsolvable},
      {{19, 3}, SolverVerdict::Unsolvable}, {{26, 3}, SolverVerdict::Unsolvable},
      {{41, 3}, SolverVerdict::Unsolvable}, {{87, 3}, SolverVerdict::Unsolvable},
      {{182, 3}, SolverVerdict::Unsolvable}};
  for (const auto& [deal, expected] : deals) {
    const std::vector<int> board = SeedBoard(deal.seed);
    const SolverOutcome reduced = KlondikeSolver(Small()).Solve(board, deal.draw);
    const SolverOutcome full = KlondikeSolver(plain).Solve(board, deal.draw);
    EXPECT_EQ(reduced.verdict, expected) << "seed " << deal.seed << " draw " << deal.draw;
    EXPECT_EQ(full.verdict, expected) << "seed " << deal.seed << " draw " << deal.draw;
    if (expected == SolverVerdict::Unsolvable) {
      EXPECT_LE(reduced.states, full.states);
    } else {
      EXPECT_EQ(FoundationCardsAfterPlaying(board, deal.draw, reduced.moves), 52);
      EXPECT_EQ(FoundationCardsAfterPlaying(board, deal.draw, full.moves), 52);
    }
  }
}

// Seed 215 in draw 1 is lost from the deal on: the proof answers at once, and the search
// without it exhausts the deal to the same answer.
TEST(SolverDeadlockProof, AnswersALostDealAtOnceAsTheSearchWould) {
  const std::vector<int> board = SeedBoard(215);
  SolverSettings searched = Small();
  searched.deadlock = false;
  const SolverOutcome proved = KlondikeSolver(Small()).Solve(board, 1);
  const SolverOutcome exhausted = KlondikeSolver(searched).Solve(board, 1);
  EXPECT_EQ(proved.verdict, SolverVerdict::Unsolvable);
  EXPECT_EQ(proved.states, 1U);
  EXPECT_EQ(exhausted.verdict, SolverVerdict::Unsolvable);
  EXPECT_GT(exhausted.states, 100U);
}

// When the first order runs out of its share, later rounds search again in other
// orders: seed 4 in draw 1 is won quickly once the talon is played out first, and seed
// 182 is exhausted by a later round, which then answers as a complete search does.
TEST(SolverRounds, LaterRoundsDecideWhatTheFirstOrderLeaves) {
  SolverSettings firstOnly = Small();
  firstOnly.maxStates = 10;
  firstOnly.deadlock = false;
  SolverSettings rounds = Small();
  rounds.firstRoundStates = 10;
  for (const auto& [seed, expected] : {std::pair{uint64_t{4}, SolverVerdict::Solvable},
                                       std::pair{uint64_t{182}, SolverVerdict::Unsolvable}}) {
    const std::vector<int> board = SeedBoard(seed);
    SolverSettings plain = rounds;
    plain.deadlock = false;
    EXPECT_EQ(KlondikeSolver(firstOnly).Solve(board, 1).verdict, SolverVerdict::Unknown);
    const SolverOutcome outcome = KlondikeSolver(plain).Solve(board, 1);
    EXPECT_EQ(outcome.verdict, expected) << "seed " << seed;
    EXPECT_GT(outcome.states, 10U);
    if (expected == SolverVerdict::Solvable) {
      EXPECT_EQ(FoundationCardsAfterPlaying(board, 1, outcome.moves), 52);
    }
  }
}

// Deals that the orders without the cards in the way of the foundations leave open,
// each won within a few hundred positions once the cards lying on the next card of a
// suit, or on a lower card of their own suit, are weighed; and a solve in rounds wins
// them within its short rounds.
TEST(SolverRounds, WeighingTheCardsInTheWayWinsWhatTheOtherOrdersLeave) {
  struct Case {
    SeedCase deal;
    SolverOrdering without;
    SolverOrdering with;
  };
  const std::vector<Case> cases = {
      {{241, 1}, SolverOrdering{0, 0, 8, 1, 3}, SolverOrdering{0, 0, 8, 1, 3, 0, 5}},
      {{24, 3}, SolverOrdering{0, 0, 8, 1, 3}, SolverOrdering{0, 0, 8, 1, 3, 0, 5}},
      {{575, 1}, SolverOrdering{0, 2, 8, 1, 3}, SolverOrdering{0, 2, 8, 1, 3, 3, 0}},
      {{901, 1}, SolverOrdering{0, 2, 8, 1, 3}, SolverOrdering{0, 2, 8, 1, 3, 3, 0}}};
  for (const Case& c : cases) {
    const std::vector<int> board = SeedBoard(c.deal.seed);
    KlondikeGame game;
    game.draw = c.deal.draw;
    ASSERT_TRUE(game.NewGame(board));
    SolverState root;
    SolverContext context;
    ASSERT_EQ(root.Read(game, context), "");
    SolverSettings settings = Small();
    settings.maxStates = 2'000;
    settings.pairs = false;  // one move at a time, as the rounds search
    EXPECT_EQ(SolverSearch(settings, context, c.without).Run(root).verdict, SolverVerdict::Unknown)
        << "seed " << c.deal.seed;
    const SolverOutcome won = SolverSearch(settings, context, c.with).Run(root);
    ASSERT_EQ(won.verdict, SolverVerdict::Solvable) << "seed " << c.deal.seed;
    EXPECT_EQ(FoundationCardsAfterPlaying(board, c.deal.draw, won.moves), 52);

    SolverSettings rounds = Small();
    rounds.firstRoundStates = 10;
    rounds.maxStates = 20'000;
    const SolverOutcome solved = KlondikeSolver(rounds).Solve(board, c.deal.draw);
    ASSERT_EQ(solved.verdict, SolverVerdict::Solvable) << "seed " << c.deal.seed;
    EXPECT_EQ(FoundationCardsAfterPlaying(board, c.deal.draw, solved.moves), 52);
  }
}

// A search stopped at its state limit and taken up again, over and over and in changing
// orders, must still meet every reachable position once: a position entered just as the
// limit struck, or the moves of one left halfway, if dropped, would make a won deal look
// lost or a lost deal's count of positions fall short of the whole search's. So would a
// position another search had only met, taken over as if that search had expanded it.
TEST(SolverResume, SearchesEveryPositionAsOneUnbrokenSearchDoes) {
  constexpr SolverOrdering kDepth{0, 2, 8, 1, 3};
  constexpr SolverOrdering kTalon{0, 2, 8, 16, 3};
  for (const auto& [deal, expected] : {std::pair{SeedCase{3, 1}, SolverVerdict::Solvable},
                                       std::pair{SeedCase{4, 1}, SolverVerdict::Solvable},
                                       std::pair{SeedCase{182, 1}, SolverVerdict::Unsolvable},
                                       std::pair{SeedCase{41, 3}, SolverVerdict::Unsolvable}}) {
    const std::vector<int> board = SeedBoard(deal.seed);
    KlondikeGame game;
    game.draw = deal.draw;
    ASSERT_TRUE(game.NewGame(board));
    SolverState root;
    SolverContext context;
    ASSERT_EQ(root.Read(game, context), "");
    SolverSettings settings = Small();
    settings.deadlock = false;
    const SolverOutcome whole = SolverSearch(settings, context, kDepth).Run(root);
    ASSERT_EQ(whole.verdict, expected) << "seed " << deal.seed;

    // Taken up again in steps, and the same with what other short searches met taken
    // over between the steps.
    for (const bool absorbing : {false, true}) {
      settings.maxStates = 3;
      SolverSearch search(settings, context, kDepth);
      SolverOutcome part = search.Run(root);
      for (int round = 0; search.Resumable(); ++round) {
        if (absorbing) {
          SolverSettings other = settings;
          other.maxStates = 2 + round % 7;
          SolverSearch shorter(other, context, round % 2 == 0 ? kTalon : kDepth);
          if (shorter.Run(root).verdict != SolverVerdict::Unknown) continue;
          search.Absorb(shorter);
        }
        part = search.Resume(1 + round % 5, 0, round % 2 == 0 ? kTalon : kDepth);
      }
      ASSERT_EQ(part.verdict, expected) << "seed " << deal.seed << " absorbing " << absorbing;
      if (expected == SolverVerdict::Unsolvable) {
        EXPECT_EQ(search.Positions(), whole.states) << "seed " << deal.seed;
      } else {
        EXPECT_EQ(FoundationCardsAfterPlaying(board, deal.draw, part.moves), 52);
      }
    }
  }
}

// A search that takes over another one's positions just short of its win finds that win
// in the other's order, and its solution, rebuilt through the positions taken over,
// replays: each position must keep the parent it was reached from.
TEST(SolverResume, WinsThroughThePositionsItTookOver) {
  constexpr SolverOrdering kFaceDown{10, 0, 8, 1, 3};
  constexpr SolverOrdering kTalon{0, 2, 8, 16, 3};
  // Seed 24 in draw 1 is won within a few hundred positions in the talon order, and not
  // within thousands in the face-down order.
  const std::vector<int> board = SeedBoard(24);
  KlondikeGame game;
  game.draw = 1;
  ASSERT_TRUE(game.NewGame(board));
  SolverState root;
  SolverContext context;
  ASSERT_EQ(root.Read(game, context), "");
  SolverSettings settings = Small();
  const SolverOutcome won = SolverSearch(settings, context, kTalon).Run(root);
  ASSERT_EQ(won.verdict, SolverVerdict::Solvable);
  settings.maxStates = won.states - 1;
  SolverSearch shorter(settings, context, kTalon);
  ASSERT_EQ(shorter.Run(root).verdict, SolverVerdict::Unknown);
  settings.maxStates = 2'000;
  SolverSearch search(settings, context, kFaceDown);
  ASSERT_EQ(search.Run(root).verdict, SolverVerdict::Unknown);
  search.Absorb(shorter);
  const SolverOutcome outcome = search.Resume(won.states, 0, kTalon);
  ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable) << outcome.reason;
  EXPECT_EQ(FoundationCardsAfterPlaying(board, 1, outcome.moves), 52);
}

// Searches of one deal on several threads must answer as one search does: a lost deal
// only when some search exhausted it, a won one with a solution that replays.
TEST(SolverThreads, AnswerAsOneThreadDoes) {
  const std::vector<std::pair<SeedCase, SolverVerdict>> deals = {
      {{3, 1}, SolverVerdict::Solvable},
      {{4, 3}, SolverVerdict::Solvable},
      {{44, 1}, SolverVerdict::Unsolvable},
      {{41, 3}, SolverVerdict::Unsolvable}};
  for (const int threads : {2, 3}) {
    SolverSettings settings = Small();
    settings.threads = threads;
    for (const auto& [deal, expected] : deals) {
      const std::vector<int> board = SeedBoard(deal.seed);
      const SolverOutcome outcome = KlondikeSolver(settings).Solve(board, deal.draw);
      EXPECT_EQ(outcome.verdict, expected) << "seed " << deal.seed << " threads " << threads;
      EXPECT_LE(outcome.memoryBytes, settings.maxMemoryBytes);
      if (expected == SolverVerdict::Solvable) {
        EXPECT_EQ(FoundationCardsAfterPlaying(board, deal.draw, outcome.moves), 52);
      }
    }
  }
  SolverSettings tiny = Small();
  tiny.threads = 2;
  tiny.maxStates = 10;
  const SolverOutcome unknown = KlondikeSolver(tiny).Solve(SeedBoard(1), 1);
  EXPECT_EQ(unknown.verdict, SolverVerdict::Unknown);
  EXPECT_EQ(unknown.reason, "state limit");
}

class SolverPosition : public ::testing::Test {
 protected:
  KlondikeGame game;
  SolverOutcome Solve(int draw, SolverSettings settings = Small()) {
    game.draw = draw;
    return KlondikeSolver(settings).Solve(game);
  }
  int PlayedFoundationCards(const SolverOutcome& outcome) {
    const SolutionPlay play = PlaySolution(game, outcome.moves);
    EXPECT_EQ(play.failure, "");
    return FoundationCardCount(game);
  }
};

// Only the hearts king, brought back down from its foundation into an empty column, can
// take the clubs queen off the column that hides the clubs jack and the diamonds king.
TEST_F(SolverPosition, BringsACardBackFromItsFoundationWhenNothingElseFreesAColumn) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::SPADES, 13)
      .FoundationUpTo(ParentType::F2, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F3, Suit::DIAMONDS, 11)
      .FoundationUpTo(ParentType::F4, Suit::CLUBS, 10)
      .Lay(ParentType::T1,
           {{Id(Suit::DIAMONDS, 13), false}, {Id(Suit::CLUBS, 11), false}, {Id(Suit::CLUBS, 12)}})
      .Done();
  const SolverOutcome outcome = Solve(1);
  ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable);
  bool cameDown = false;
  for (const SolverMove& move : outcome.moves) {
    cameDown |= move.cardId == Id(Suit::HEARTS, 13) && !move.toFoundation;
  }
  EXPECT_TRUE(cameDown);
  EXPECT_EQ(PlayedFoundationCards(outcome), 52);
}

// Clubs 2 to 8 fill the seven columns, so no king can come down; the talon holds the
// clubs ace, 9, 10, jack, queen and king, first drawn first. Drawing three shows only
// the 10 and the king, which go nowhere; drawing one reaches the ace.
TEST_F(SolverPosition, DrawThreeReachesOnlyEveryThirdTalonCard) {
  for (const int draw : {1, 3}) {
    BoardBuilder builder(game, draw);
    builder.FoundationUpTo(ParentType::F1, Suit::SPADES, 13)
        .FoundationUpTo(ParentType::F2, Suit::HEARTS, 13)
        .FoundationUpTo(ParentType::F3, Suit::DIAMONDS, 13);
    for (int c = 0; c < 7; ++c) {
      builder.Lay(KlondikeGame::IndexToTableauType(c), {{Id(Suit::CLUBS, c + 2)}});
    }
    builder.Lay(ParentType::Stock, {{Id(Suit::CLUBS, 13), false},
                                    {Id(Suit::CLUBS, 12), false},
                                    {Id(Suit::CLUBS, 11), false},
                                    {Id(Suit::CLUBS, 10), false},
                                    {Id(Suit::CLUBS, 9), false},
                                    {Id(Suit::CLUBS, 1), false}});
    builder.Done();
    const SolverOutcome outcome = Solve(draw);
    if (draw == 3) {
      EXPECT_EQ(outcome.verdict, SolverVerdict::Unsolvable);
      EXPECT_EQ(outcome.states, 1U);
    } else {
      ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable);
      EXPECT_EQ(PlayedFoundationCards(outcome), 52);
    }
  }
}

// The safe moves after one move look only at the card the move uncovers or lays from the
// talon: both must still go up at once. In draw 3 a talon card is not sent up from the
// talon, so one laid on a column is sent up from there.
TEST_F(SolverPosition, SafeMovesAfterAMoveSendUpTheCardItUncoversOrLays) {
  const int twoOfHearts = Id(Suit::HEARTS, 2);
  struct Case {
    const char* name;
    std::function<void(BoardBuilder&)> lay;
    SolverAction action;
  };
  const Case cases[] = {
      {"talon card laid on a column",
       [&](BoardBuilder& b) {
         b.Lay(ParentType::T1, {{Id(Suit::CLUBS, 3)}}).Lay(ParentType::Waste, {{twoOfHearts}});
       },
       SolverAction{SolverAction::Talon, 0, 0, 0, 0}},
      {"card uncovered by a run",
       [&](BoardBuilder& b) {
         b.Lay(ParentType::T1, {{twoOfHearts, false}, {Id(Suit::CLUBS, 12)}})
             .Lay(ParentType::T2, {{Id(Suit::HEARTS, 13)}});
       },
       SolverAction{SolverAction::Tableau, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    BoardBuilder builder(game, 3);
    builder.FoundationUpTo(ParentType::F1, Suit::SPADES, 13)
        .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
        .FoundationUpTo(ParentType::F3, Suit::CLUBS, 2)
        .FoundationUpTo(ParentType::F4, Suit::HEARTS, 1);
    c.lay(builder);
    builder.Done();
    SolverState s;
    SolverContext context;
    ASSERT_EQ(s.Read(game, context), "") << c.name;
    std::vector<SolverMove> path;
    s.Apply(c.action);
    SolverMoves::AutoMovesAfter(s, c.action, context, path);
    EXPECT_EQ(s.foundation[static_cast<std::size_t>(SuitOf(twoOfHearts))], 2) << c.name;
  }
}

// In draw 1 a talon card that fits goes up at once when the card it covers on its
// foundation is one the safe rule sends up: the hearts 5 onto the hearts 4 while both
// black suits are at 3, though the hearts 5 itself is not safe yet. With the clubs at 2
// the hearts 4 may still have to come down, and the hearts 5 waits in the talon.
TEST_F(SolverPosition, TalonCardGoesUpWhenTheCardItCoversNeverComesDown) {
  for (const bool coveredSafe : {true, false}) {
    BoardBuilder builder(game);
    builder.FoundationUpTo(ParentType::F1, Suit::CLUBS, coveredSafe ? 3 : 2)
        .FoundationUpTo(ParentType::F2, Suit::SPADES, 3)
        .FoundationUpTo(ParentType::F3, Suit::HEARTS, 4)
        .FoundationUpTo(ParentType::F4, Suit::DIAMONDS, 13);
    if (!coveredSafe) builder.Lay(ParentType::T1, {{Id(Suit::CLUBS, 3), false}});
    builder
        .Lay(ParentType::T1,
             {{Id(Suit::CLUBS, 4), false}, {Id(Suit::SPADES, 4), false}, {Id(Suit::HEARTS, 13)}})
        .Done();
    SolverState s;
    SolverContext context;
    ASSERT_EQ(s.Read(game, context), "");
    std::vector<SolverMove> path;
    SolverMoves::AutoMoves(s, context, path);
    EXPECT_EQ(s.foundation[static_cast<std::size_t>(SuitOf(Id(Suit::HEARTS, 5)))],
              coveredSafe ? 5 : 4)
        << (coveredSafe ? "covered card safe" : "covered card still needed");
  }
}

TEST_F(SolverPosition, AWonBoardIsSolvableWithoutMoves) {
  BoardBuilder(game)
      .FoundationUpTo(ParentType::F1, Suit::CLUBS, 13)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 13)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 13)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 13)
      .Done();
  const SolverOutcome outcome = Solve(3);
  EXPECT_EQ(outcome.verdict, SolverVerdict::Solvable);
  EXPECT_TRUE(outcome.moves.empty());
}

// Positions play never reaches are refused with a reason, never searched.
TEST_F(SolverPosition, RefusesPositionsPlayCannotReach) {
  struct Case {
    const char* what;
    std::function<void(BoardBuilder&)> lay;
  };
  const std::vector<Case> cases = {
      {"face-down card on a face-up one",
       [](BoardBuilder& b) {
         b.Lay(ParentType::T1, {{1}, {2, false}});
       }},
      {"face-down top card",
       [](BoardBuilder& b) {
         b.Lay(ParentType::T1, {{1, false}});
       }},
      {"face-down waste card",
       [](BoardBuilder& b) {
         b.Lay(ParentType::Waste, {{1, false}});
       }},
      {"foundation out of suit order",
       [](BoardBuilder& b) {
         b.Lay(ParentType::F1, {{1}, {15}});
       }},
  };
  for (const Case& c : cases) {
    BoardBuilder builder(game);
    c.lay(builder);
    builder.Done();
    EXPECT_NE(KlondikeSolver::CheckPosition(game), "") << c.what;
    const SolverOutcome outcome = Solve(1);
    EXPECT_EQ(outcome.verdict, SolverVerdict::Unknown) << c.what;
    EXPECT_NE(outcome.reason, "") << c.what;
  }
  game.draw = -1;
  game.NewGame(SeedBoard(1));
  EXPECT_NE(KlondikeSolver::CheckPosition(game), "") << "no draw mode";
}

TEST(SolverLimits, AnswerUnknownWhenAStateTimeOrMemoryLimitIsReached) {
  // Seed 1 in draw one needs far more than a thousand positions.
  const std::vector<int> board = SeedBoard(1);
  SolverSettings states = Small();
  states.maxStates = 1;
  SolverSettings memory = Small();
  memory.maxMemoryBytes = 1024;
  SolverSettings time = Small();
  time.timeoutSeconds = 1e-9;
  time.maxStates = 1'000'000;
  for (const auto& [settings, reason] :
       {std::pair{states, "state limit"}, std::pair{memory, "memory limit"},
        std::pair{time, "time limit"}}) {
    const SolverOutcome outcome = KlondikeSolver(settings).Solve(board, 1);
    EXPECT_EQ(outcome.verdict, SolverVerdict::Unknown);
    EXPECT_EQ(outcome.reason, reason);
    EXPECT_LE(outcome.memoryBytes, std::max<std::size_t>(settings.maxMemoryBytes, 1024));
  }
}

TEST(SolverLimits, RefusesABoardThatIsNotADeck) {
  std::vector<int> board = SeedBoard(1);
  board[3] = board[4];
  const SolverOutcome outcome = KlondikeSolver(Small()).Solve(board, 1);
  EXPECT_EQ(outcome.verdict, SolverVerdict::Unknown);
  EXPECT_NE(outcome.reason, "");
}

// The key is a position's whole identity: reading it back gives the same position, and
// positions that differ only in which empty-of-face-down column holds what share it.
TEST(SolverStateKey, ReadsBackThePositionItWasWrittenFrom) {
  KlondikeGame game;
  game.draw = 3;
  game.NewGame(SeedBoard(5));
  SolverState state;
  SolverContext context;
  ASSERT_EQ(state.Read(game, context), "");
  SolverKey key;
  ASSERT_TRUE(state.WriteKey(context, key));
  SolverState back;
  back.ReadKey(context, key);
  SolverKey again;
  ASSERT_TRUE(back.WriteKey(context, again));
  EXPECT_EQ(key, again);
  EXPECT_EQ(back.column, state.column);
  EXPECT_EQ(back.talon, state.talon);
  EXPECT_EQ(back.wasteLength, state.wasteLength);
}

// A position one move away is keyed from the codes its parent's key gave for the columns
// the move left alone, and its safe moves are looked for only where the move can have
// made one: the position and key must be the ones worked out from scratch, over the first
// few moves of a deal in both draw modes.
TEST(SolverStateKey, APositionOneMoveAwayKeysAsFromScratch) {
  for (const SeedCase deal : {SeedCase{5, 3}, SeedCase{2, 1}}) {
    KlondikeGame game;
    game.draw = deal.draw;
    game.NewGame(SeedBoard(deal.seed));
    SolverState start;
    SolverContext context;
    ASSERT_EQ(start.Read(game, context), "");
    std::vector<SolverMove> startPath;
    SolverMoves::AutoMoves(start, context, startPath);
    std::vector<SolverKey> level(1);
    ASSERT_TRUE(start.WriteKey(context, level[0]));
    for (int depth = 0; depth < 3; ++depth) {
      std::vector<SolverKey> next;
      for (const SolverKey& key : level) {
        SolverState s;
        SolverColumnCodes codes;
        s.ReadKey(context, key, &codes);
        SolverMoves::List actions;
        const int count = SolverMoves::Generate(s, context, false, false, actions);
        for (int a = 0; a < count; ++a) {
          const SolverAction& action = actions[static_cast<std::size_t>(a)];
          SolverState child = s;
          child.Apply(action);
          SolverState quick = child;
          std::vector<SolverMove> path;
          SolverMoves::AutoMoves(child, context, path);
          SolverMoves::AutoMovesAfter(quick, action, context, path);
          SolverKey near;
          SolverKey whole;
          SolverKey quickKey;
          ASSERT_TRUE(quick.WriteKeyNear(context, near, s, codes));
          ASSERT_TRUE(child.WriteKey(context, whole));
          ASSERT_TRUE(quick.WriteKey(context, quickKey));
          EXPECT_EQ(near, whole) << "seed " << deal.seed << " depth " << depth << " move " << a;
          EXPECT_EQ(quickKey, whole) << "seed " << deal.seed << " depth " << depth << " move " << a;
          next.push_back(whole);
        }
      }
      level = std::move(next);
    }
    EXPECT_GT(level.size(), 10U);
  }
}

TEST(SolverStateKey, ColumnsWithoutFaceDownCardsAreInterchangeable) {
  auto keyOf = [](ParentType first, ParentType second) {
    KlondikeGame game;
    BoardBuilder(game)
        .Lay(first, {{Id(Suit::SPADES, 13)}, {Id(Suit::HEARTS, 12)}})
        .Lay(second, {{Id(Suit::DIAMONDS, 9)}})
        .Lay(ParentType::T7, {{Id(Suit::CLUBS, 1), false}, {Id(Suit::CLUBS, 2)}})
        .Done();
    SolverState state;
    SolverContext context;
    EXPECT_EQ(state.Read(game, context), "");
    SolverKey key;
    EXPECT_TRUE(state.WriteKey(context, key));
    return key;
  };
  EXPECT_EQ(keyOf(ParentType::T1, ParentType::T2), keyOf(ParentType::T5, ParentType::T3));
}

// Small positions around cards that hold one another: the foundations hold everything
// below the cards of interest, the rest lies in the stock.
class SolverDeadlockPosition : public SolverPosition {
 protected:
  uint64_t Stuck() {
    SolverState state;
    SolverContext context;
    EXPECT_EQ(state.Read(game, context), "");
    return SolverDeadlock::StuckCards(state);
  }
  static uint64_t Bit(int id) { return uint64_t{1} << id; }
  void Foundations(int clubs, int spades, int hearts, int diamonds, BoardBuilder& builder) {
    builder.FoundationUpTo(ParentType::F1, Suit::CLUBS, clubs)
        .FoundationUpTo(ParentType::F2, Suit::SPADES, spades)
        .FoundationUpTo(ParentType::F3, Suit::HEARTS, hearts)
        .FoundationUpTo(ParentType::F4, Suit::DIAMONDS, diamonds);
  }
  // The kings to the jacks in four runs from the third column on, with the black 10s
  // at their ends or not.
  static void HighRuns(BoardBuilder& builder, bool blackTens) {
    builder
        .Lay(ParentType::T3, {{Id(Suit::SPADES, 13)},
                              {Id(Suit::HEARTS, 12)},
                              {Id(Suit::CLUBS, 11)},
                              {Id(Suit::DIAMONDS, 10)}})
        .Lay(ParentType::T4, {{Id(Suit::CLUBS, 13)},
                              {Id(Suit::DIAMONDS, 12)},
                              {Id(Suit::SPADES, 11)},
                              {Id(Suit::HEARTS, 10)}})
        .Lay(ParentType::T5,
             {{Id(Suit::HEARTS, 13)}, {Id(Suit::CLUBS, 12)}, {Id(Suit::DIAMONDS, 11)}})
        .Lay(ParentType::T6,
             {{Id(Suit::DIAMONDS, 13)}, {Id(Suit::SPADES, 12)}, {Id(Suit::HEARTS, 11)}});
    if (blackTens) {
      builder.Lay(ParentType::T5, {{Id(Suit::SPADES, 10)}})
          .Lay(ParentType::T6, {{Id(Suit::CLUBS, 10)}});
    }
  }
  // The answer of the search without the proof, which must agree with it.
  SolverVerdict Searched() {
    SolverSettings settings = Small();
    settings.deadlock = false;
    return Solve(1, settings).verdict;
  }
};

// The hearts 7 lies on both black 8s and on the hearts 6: it can neither go up nor move.
TEST_F(SolverDeadlockPosition, ACardOnAllItsWaysOutIsStuck) {
  BoardBuilder builder(game);
  Foundations(7, 7, 5, 13, builder);
  builder.Lay(ParentType::T1, {{Id(Suit::CLUBS, 8), false},
                               {Id(Suit::SPADES, 8), false},
                               {Id(Suit::HEARTS, 6), false},
                               {Id(Suit::HEARTS, 7)}});
  builder.Done();
  EXPECT_EQ(Stuck(), Bit(Id(Suit::HEARTS, 7)));
  const SolverOutcome outcome = Solve(1);
  EXPECT_EQ(outcome.verdict, SolverVerdict::Unsolvable);
  EXPECT_EQ(outcome.states, 1U);
  EXPECT_EQ(Searched(), SolverVerdict::Unsolvable);
}

// Each red 7 lies on one black 8 and on the 6 of the other red suit: neither can move
// before the other has, which a one-card check would miss.
TEST_F(SolverDeadlockPosition, TwoCardsThatHoldEachOtherAreStuck) {
  BoardBuilder builder(game);
  Foundations(7, 7, 5, 5, builder);
  builder
      .Lay(ParentType::T1,
           {{Id(Suit::CLUBS, 8), false}, {Id(Suit::DIAMONDS, 6), false}, {Id(Suit::HEARTS, 7)}})
      .Lay(ParentType::T2,
           {{Id(Suit::SPADES, 8), false}, {Id(Suit::HEARTS, 6), false}, {Id(Suit::DIAMONDS, 7)}});
  builder.Done();
  EXPECT_EQ(Stuck(), Bit(Id(Suit::HEARTS, 7)) | Bit(Id(Suit::DIAMONDS, 7)));
  EXPECT_EQ(Solve(1).verdict, SolverVerdict::Unsolvable);
  EXPECT_EQ(Searched(), SolverVerdict::Unsolvable);
}

// The hearts 7 lies on the hearts 6 and the clubs 8; the spades 8 is in the stock, but it
// could come into play only onto a red 9 at a column top, and those lie under the hearts 7
// as well, either at once or through the hearts 9 and the black 10s below it. The high
// cards lie in runs on their kings, so that the search without the proof stays small.
TEST_F(SolverDeadlockPosition, ACardWhoseOtherWayOutCanNeverComeIntoPlayIsStuck) {
  struct Case {
    const char* what;
    std::initializer_list<Testing::Placed> column;
    bool tensInRuns;
  };
  const Case cases[] = {
      {"both red 9s under it",
       {{Id(Suit::DIAMONDS, 9), false},
        {Id(Suit::HEARTS, 9), false},
        {Id(Suit::CLUBS, 8), false},
        {Id(Suit::HEARTS, 6), false},
        {Id(Suit::HEARTS, 7)}},
       true},
      {"the hearts 9 in the stock, both black 10s under it",
       {{Id(Suit::DIAMONDS, 9), false},
        {Id(Suit::CLUBS, 10), false},
        {Id(Suit::SPADES, 10), false},
        {Id(Suit::CLUBS, 8), false},
        {Id(Suit::HEARTS, 6), false},
        {Id(Suit::HEARTS, 7)}},
       false},
  };
  for (const Case& c : cases) {
    BoardBuilder builder(game);
    Foundations(7, 7, 5, 8, builder);
    builder.Lay(ParentType::T1, c.column);
    HighRuns(builder, c.tensInRuns);
    builder.Done();
    EXPECT_EQ(Stuck(), Bit(Id(Suit::HEARTS, 7))) << c.what;
    EXPECT_EQ(Solve(1).states, 1U) << c.what;
    EXPECT_EQ(Searched(), SolverVerdict::Unsolvable) << c.what;
  }
}

// Each king lies on its own queen, and each jack with its 10 beneath it can go only onto
// a black or red queen, all hidden under the kings. A king could leave only for an empty
// column, and every column holds one of these cards: none of them ever moves. The
// spades 10 and jack in the stock give the search moves of its own. With one column
// empty instead (the clubs 10 and jack up), the kings get out one by one.
TEST_F(SolverDeadlockPosition, KingsAreStuckWhenNoColumnCanBeEmptied) {
  for (const bool columnEmpty : {false, true}) {
    BoardBuilder builder(game);
    Foundations(columnEmpty ? 11 : 9, 9, 9, 9, builder);
    const std::array<Suit, 4> suits{Suit::CLUBS, Suit::SPADES, Suit::HEARTS, Suit::DIAMONDS};
    for (int c = 0; c < 4; ++c) {
      const Suit suit = suits[static_cast<std::size_t>(c)];
      builder.Lay(KlondikeGame::IndexToTableauType(c), {{Id(suit, 12), false}, {Id(suit, 13)}});
    }
    builder.Lay(ParentType::T5, {{Id(Suit::DIAMONDS, 10), false}, {Id(Suit::DIAMONDS, 11)}})
        .Lay(ParentType::T6, {{Id(Suit::HEARTS, 10), false}, {Id(Suit::HEARTS, 11)}});
    if (!columnEmpty) {
      builder.Lay(ParentType::T7, {{Id(Suit::CLUBS, 10), false}, {Id(Suit::CLUBS, 11)}});
    }
    builder.Done();
    if (columnEmpty) {
      EXPECT_EQ(Stuck(), 0U);
      const SolverOutcome outcome = Solve(1);
      ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable);
      EXPECT_EQ(PlayedFoundationCards(outcome), 52);
      continue;
    }
    uint64_t kingsAndJacks =
        Bit(Id(Suit::DIAMONDS, 11)) | Bit(Id(Suit::HEARTS, 11)) | Bit(Id(Suit::CLUBS, 11));
    for (const Suit suit : suits) kingsAndJacks |= Bit(Id(suit, 13));
    EXPECT_EQ(Stuck(), kingsAndJacks);
    EXPECT_EQ(Solve(1).states, 1U);
    EXPECT_EQ(Searched(), SolverVerdict::Unsolvable);
  }
}

// Positions the proof must leave to the search: a way out that only opens later, through
// a card brought back from its foundation, or a king that an empty column can take.
TEST_F(SolverDeadlockPosition, LeavesCardsThatHaveAWayOut) {
  struct Case {
    const char* what;
    std::function<void(BoardBuilder&)> lay;
  };
  const std::vector<Case> cases = {
      {"spades 8 comes down from its foundation onto the diamonds 9",
       [this](BoardBuilder& b) {
         Foundations(7, 8, 5, 8, b);
         b.Lay(ParentType::T1,
               {{Id(Suit::CLUBS, 8), false}, {Id(Suit::HEARTS, 6), false}, {Id(Suit::HEARTS, 7)}})
             .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 9)}});
       }},
      {"the spades 8 comes from the stock onto the diamonds 9 at a column top",
       [this](BoardBuilder& b) {
         Foundations(7, 7, 5, 8, b);
         b.Lay(ParentType::T1, {{Id(Suit::HEARTS, 9), false},
                                {Id(Suit::CLUBS, 8), false},
                                {Id(Suit::HEARTS, 6), false},
                                {Id(Suit::HEARTS, 7)}})
             .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 9)}});
         HighRuns(b, true);
       }},
      {"the hearts 9 comes from the stock onto the clubs 10, then the spades 8 onto it",
       [this](BoardBuilder& b) {
         Foundations(7, 7, 5, 8, b);
         b.Lay(ParentType::T1, {{Id(Suit::DIAMONDS, 9), false},
                                {Id(Suit::SPADES, 10), false},
                                {Id(Suit::CLUBS, 8), false},
                                {Id(Suit::HEARTS, 6), false},
                                {Id(Suit::HEARTS, 7)}})
             .Lay(ParentType::T2, {{Id(Suit::CLUBS, 10)}});
         HighRuns(b, false);
       }},
      {"the king on its own queen may go to an empty column",
       [this](BoardBuilder& b) {
         Foundations(13, 13, 11, 13, b);
         b.Lay(ParentType::T1, {{Id(Suit::HEARTS, 12), false}, {Id(Suit::HEARTS, 13)}});
       }},
  };
  for (const Case& c : cases) {
    BoardBuilder builder(game);
    c.lay(builder);
    builder.Done();
    EXPECT_EQ(Stuck(), 0U) << c.what;
    const SolverOutcome outcome = Solve(1);
    ASSERT_EQ(outcome.verdict, SolverVerdict::Solvable) << c.what;
    EXPECT_EQ(PlayedFoundationCards(outcome), 52) << c.what;
  }
}

}  // namespace
}  // namespace Dev::Klondike
