#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "SolverMoves.h"
#include "SolverState.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }

// Everything a search reads of a position: the cards within each pile's length.
void ExpectSamePosition(const SolverState& a, const SolverState& b, const std::string& where) {
  EXPECT_EQ(a.foundation, b.foundation) << where;
  EXPECT_EQ(a.length, b.length) << where;
  EXPECT_EQ(a.down, b.down) << where;
  for (int c = 0; c < kTableauCount; ++c) {
    for (int i = 0; i < a.length[c] && i < b.length[c]; ++i) {
      EXPECT_EQ(a.column[c][i], b.column[c][i]) << where << " column " << c << " card " << i;
    }
  }
  ASSERT_EQ(a.talonLength, b.talonLength) << where;
  for (int i = 0; i < a.talonLength; ++i) EXPECT_EQ(a.talon[i], b.talon[i]) << where;
  EXPECT_EQ(a.wasteLength, b.wasteLength) << where;
}

// The search expands a position it has just keyed from the position itself, put in key
// order, instead of reading its key back: the two must be the same position with the
// same column codes, or the search would take another path.
void ExpectKeptAsReadBack(SolverState kept, SolverColumnCodes codes, const SolverContext& context,
                          const std::string& where) {
  SolverKey key;
  ASSERT_TRUE(kept.WriteKey(context, key)) << where;
  kept.ToKeyOrder(context, codes);
  SolverState back;
  SolverColumnCodes backCodes;
  back.ReadKey(context, key, &backCodes);
  ExpectSamePosition(kept, back, where);
  EXPECT_EQ(codes.valid, backCodes.valid) << where;
  if (!codes.valid) return;  // a deal with columns out of order keys without codes
  EXPECT_EQ(codes.bits, backCodes.bits) << where;
  EXPECT_EQ(codes.talon, backCodes.talon) << where;
}

// Walks the first moves from start, keeping each position with the codes its key was
// written with, as the search does; every kept position must be the one its key reads
// back, and key as from scratch.
struct Walk {
  int positions = 0;
  int reordered = 0;  // kept positions whose columns had to be put in the key's order
};
Walk WalkKeptPositions(const SolverState& start, const SolverContext& context,
                       const std::string& name) {
  SolverKey startKey;
  EXPECT_TRUE(start.WriteKey(context, startKey));
  struct Kept {
    SolverState state;
    SolverColumnCodes codes;
  };
  std::vector<Kept> level(1);
  level[0].state.ReadKey(context, startKey, &level[0].codes);
  std::vector<SolverMove> path;
  Walk walk;
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<Kept> next;
    for (Kept& parent : level) {
      SolverMoves::List actions;
      const int count = SolverMoves::Generate(parent.state, context, true, true, actions);
      for (int a = 0; a < count && next.size() < 3000; ++a) {
        const SolverAction& action = actions[static_cast<std::size_t>(a)];
        Kept child{parent.state, {}};
        SolverMoves::Play(child.state, action);
        SolverMoves::AutoMovesAfter(child.state, action, context, path);
        SolverKey near;
        SolverKey whole;
        const std::string where =
            name + " depth " + std::to_string(depth) + " move " + std::to_string(a);
        // Some pairs of moves are keyed without the parent's codes, as the search keys them.
        const SolverColumnCodes codes =
            SolverMoves::KeysNear(action) ? parent.codes : SolverColumnCodes{};
        EXPECT_TRUE(child.state.WriteKeyNear(context, near, parent.state, codes, &child.codes));
        EXPECT_TRUE(child.state.WriteKey(context, whole));
        EXPECT_EQ(near, whole) << where;
        ExpectKeptAsReadBack(child.state, child.codes, context, where);
        const SolverState before = child.state;
        child.state.ToKeyOrder(context, child.codes);
        walk.reordered += before.column != child.state.column ? 1 : 0;
        walk.positions += 1;
        next.push_back(child);
      }
    }
    level = std::move(next);
  }
  return walk;
}

// Two columns without face-down cards whose lowest cards are out of the key's order, and
// an empty column between them.
TEST(SolverStateKeyOrder, SortsColumnsWithoutFaceDownCardsAsTheirKeyReadsBack) {
  KlondikeGame game;
  BoardBuilder(game)
      .Lay(ParentType::T1, {{Id(Suit::SPADES, 13)}, {Id(Suit::HEARTS, 12)}})
      .Lay(ParentType::T3, {{Id(Suit::CLUBS, 9)}})
      .Lay(ParentType::T7, {{Id(Suit::CLUBS, 1), false}, {Id(Suit::CLUBS, 2)}})
      .Done();
  SolverState state;
  SolverContext context;
  ASSERT_EQ(state.Read(game, context), "");
  SolverKey key;
  SolverColumnCodes codes;
  ASSERT_TRUE(state.WriteKeyNear(context, key, state, SolverColumnCodes{}, &codes));
  ExpectKeptAsReadBack(state, codes, context, "fixture");
  // The four empty columns first, then by lowest card; the column with a face-down card
  // keeps its place.
  state.ToKeyOrder(context, codes);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(state.length[c], 0) << c;
  EXPECT_EQ(state.column[4][0], Id(Suit::CLUBS, 9));
  EXPECT_EQ(state.column[5][0], Id(Suit::SPADES, 13));
  EXPECT_EQ(state.length[5], 2);
  EXPECT_EQ(state.column[6][0], Id(Suit::CLUBS, 1));
}

// Over the first moves of deals in both draw modes (chosen so that some columns become
// free of face-down cards out of the key's order), each position one move away, kept
// with the codes its key was written with, is the position its key reads back as; and
// the positions one move further, keyed from it, key as from scratch.
TEST(SolverStateKeyOrder, AKeptPositionIsTheOneItsKeyReadsBack) {
  struct Deal {
    uint64_t seed;
    int draw;
  };
  for (const Deal deal : {Deal{4, 3}, Deal{2, 1}, Deal{1, 1}}) {
    KlondikeGame game;
    game.draw = deal.draw;
    Pcg32 random(deal.seed);
    game.NewGame(KlondikeGame::RandomBoard(random));
    SolverState start;
    SolverContext context;
    ASSERT_EQ(start.Read(game, context), "");
    std::vector<SolverMove> path;
    SolverMoves::AutoMoves(start, context, path);
    const std::string name = "seed " + std::to_string(deal.seed);
    EXPECT_GT(WalkKeptPositions(start, context, name).reordered, 0) << name;
  }
}

// A column holding face-up cards out of order keys each such card whole, without column
// codes: kept positions must still be the ones their keys read back.
TEST(SolverStateKeyOrder, AKeptPositionOfColumnsOutOfOrderIsTheOneItsKeyReadsBack) {
  KlondikeGame game;
  BoardBuilder(game)
      .Lay(ParentType::T1, {{Id(Suit::HEARTS, 9)}, {Id(Suit::CLUBS, 4)}})
      .Lay(ParentType::T2, {{Id(Suit::DIAMONDS, 1), false}, {Id(Suit::SPADES, 7)}})
      .Lay(ParentType::T3, {{Id(Suit::HEARTS, 5)}})
      .Done();
  SolverState start;
  SolverContext context;
  ASSERT_EQ(start.Read(game, context), "");
  ASSERT_TRUE(context.irregular);
  EXPECT_GT(WalkKeptPositions(start, context, "out of order").positions, 100);
}

}  // namespace
}  // namespace Dev::Klondike
