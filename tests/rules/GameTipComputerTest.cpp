/*
 * Checks the search for move suggestions on hand-built boards. A test lays cards with
 * BoardBuilder, runs ComputeNormalTransform and inspects the candidates, so the order of laying
 * matters: RestOn parks the other cards face down, and a later Lay puts its card on top of them.
 * The Plan tests also follow the steps that a search stores in the computer, which a played
 * operation and its completion call then advance or clear. Other tests call the static helpers
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "GameTipComputer.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;
using Testing::Placed;
using Testing::WholeBoardText;

constexpr int Id(Suit suit, int rank) { return Card::ToId(suit, rank); }
constexpr int C(int rank) { return Id(Suit::CLUBS, rank); }
constexpr int D(int rank) { return Id(Suit::DIAMONDS, rank); }
constexpr int H(int rank) { return Id(Suit::HEARTS, rank); }
constexpr int S(int rank) { return Id(Suit::SPADES, rank); }

bool HasCandidateMoving(const std::vector<Operation>& candidates, int id) {
  return std::any_of(candidates.begin(), candidates.end(), [&](const Operation& op) {
    return CardTransform::GetMainTransform(op).id == id;
  });
}

bool HasDraw(const std::vector<Operation>& candidates) {
  return std::any_of(candidates.begin(), candidates.end(), [](const Operation& op) {
    return op.front().from.type == ParentType::Stock && op.front().to.type == ParentType::Waste;
  });
}

// Tells a recycle by its destination alone. The pointer leads into the caller's vector, so it
// holds only while that vector lives unchanged; null means no candidate goes to the stock.
const Operation* Recycle(const std::vector<Operation>& candidates) {
  for (const Operation& op : candidates) {
    if (op.front().to.type == ParentType::Stock) return &op;
  }
  return nullptr;
}

// Aces on the foundations, the rest face down in tableau 1 under the two of diamonds:
// only twos are useful, and only the ones the test lays where they can be reached.
void LayAcesUp(BoardBuilder& builder, std::initializer_list<Placed> waste,
               std::initializer_list<Placed> stock) {
  // Laid after RestOn, the two of diamonds ends on top of the face-down cards and can go up on its
  // ace. The tests must therefore look for a draw or a recycle by kind, not for an empty list.
  builder.FoundationUpTo(ParentType::F1, Suit::CLUBS, 1)
      .FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 1)
      .FoundationUpTo(ParentType::F3, Suit::HEARTS, 1)
      .FoundationUpTo(ParentType::F4, Suit::SPADES, 1)
      .Lay(ParentType::Waste, waste)
      .Lay(ParentType::Stock, stock)
      .RestOn(ParentType::T1, false)
      .Lay(ParentType::T1, {{D(2)}});
}

TEST(GameTipComputer, DrawOneIsSuggestedOnlyForAUsefulCardStillToCome) {
  struct Case {
    const char* name;
    std::initializer_list<Placed> waste;
    std::initializer_list<Placed> stock;
    bool draw;
  };
  // With only aces up, the fives, sixes and sevens fit neither a foundation nor the red two, and
  // the empty columns want a king. A two in the stock or under the waste top is worth drawing for;
  // one already on the waste top can be played at once.
  const Case cases[] = {
      {"nothing useful to come", {{C(5)}}, {{C(6), false}, {D(7), false}}, false},
      {"a useful card in the stock", {{C(5)}}, {{C(6), false}, {H(2), false}}, true},
      {"a useful card under the waste top", {{S(2)}, {C(5)}}, {{D(7), false}}, true},
      {"the useful card is the waste top", {{C(5)}, {S(2)}}, {{D(7), false}}, false},
  };
  for (const Case& c : cases) {
    KlondikeGame game;
    BoardBuilder builder(game, 1);
    LayAcesUp(builder, c.waste, c.stock);
    const auto& candidates = game.gameTipComputer.ComputeNormalTransform(game);
    EXPECT_EQ(HasDraw(candidates), c.draw) << c.name;
  }
}

TEST(GameTipComputer, WasteTopIsOfferedForAFoundationAndForATableau) {
  KlondikeGame game;
  BoardBuilder builder(game, 1);
  LayAcesUp(builder, {{C(5)}, {C(2)}}, {{D(7), false}});
  const auto& candidates = game.gameTipComputer.ComputeNormalTransform(game);
  ASSERT_EQ(candidates.size(), 2U);
  EXPECT_EQ(candidates[0].front().id, C(2));  // waste top first, then the tableau tops
  EXPECT_EQ(candidates[0].front().to.type, ParentType::F1);
  EXPECT_EQ(candidates[1].front().id, D(2));
  EXPECT_EQ(candidates[1].front().to.type, ParentType::F2);
  EXPECT_EQ(candidates[0].front().weight, 0);
}

TEST(GameTipComputer, DrawThreeLooksAtTheCardsEachDrawLeavesOnTop) {
  // Seven stock cards: positions 4 and 1 come to the top of the waste.
  for (int position = 0; position < 7; ++position) {
    // The last card laid, position 6, is the stock top. The first draw takes 6, 5 and 4 and leaves
    // 4 on the waste top; the second takes 3, 2 and 1 and leaves 1. The two of hearts is tried in
    // each of the seven places.
    std::vector<int> stock = {C(5), C(6), C(7), D(7), D(8), S(7), S(8)};
    stock[static_cast<std::size_t>(position)] = H(2);
    KlondikeGame game;
    BoardBuilder builder(game, 3);
    LayAcesUp(builder, {}, {});
    for (const int id : stock) builder.Lay(ParentType::Stock, {{id, false}});
    const auto& candidates = game.gameTipComputer.ComputeNormalTransform(game);
    EXPECT_EQ(HasDraw(candidates), position == 4 || position == 1) << "position " << position;
  }
}

TEST(GameTipComputer, RecycleIsSuggestedForAUsefulCardBelowTheWasteTop) {
  struct Case {
    const char* name;
    int draw;
    std::vector<int> waste;  // bottom to top
    std::optional<int> recycled;
  };
  // After a recycle the first drawn card is on top of the stock again, so the draws repeat in the
  // same order. With four waste cards and draw 3, the first draw ends on position 2; a two there
  // comes up, while one at position 0 is buried under it. A two already on top needs no recycle.
  const Case cases[] = {
      {"a single waste card", 1, {H(2)}, std::nullopt},
      {"draw 1, useful bottom card", 1, {H(2), C(5)}, H(2)},
      {"draw 3, useful card at position 2", 3, {C(5), C(6), H(2), C(7)}, H(2)},
      {"draw 3, useful card at position 0", 3, {H(2), C(5), C(6), C(7)}, std::nullopt},
      {"draw 3, position 2 is the top", 3, {C(5), C(6), H(2)}, std::nullopt},
  };
  for (const Case& c : cases) {
    KlondikeGame game;
    BoardBuilder builder(game, c.draw);
    for (const int id : c.waste) builder.Lay(ParentType::Waste, {{id}});
    LayAcesUp(builder, {}, {});
    ASSERT_TRUE(game.stock.Empty());
    const Operation* recycle = Recycle(game.gameTipComputer.ComputeNormalTransform(game));
    ASSERT_EQ(recycle != nullptr, c.recycled.has_value()) << c.name;
    if (!recycle) continue;
    ASSERT_EQ(recycle->size(), 1U);
    EXPECT_EQ(recycle->front().id, *c.recycled) << c.name;
    EXPECT_EQ(recycle->front().from.type, ParentType::Waste);
    EXPECT_TRUE(recycle->front().NeedFlip());
  }
}

// The five of clubs is alone in tableau 1 and fits the six of diamonds, so moving it frees a
// column. With tableaus 3 to 7 empty, five columns already serve four kings; with only 6 and 7
// empty, another one helps.
TEST(GameTipComputer, EmptyingAColumnIsSuggestedOnlyWhileAKingLacksOne) {
  for (const bool kingsHaveColumns : {true, false}) {
    KlondikeGame game;
    BoardBuilder builder(game, 1);
    builder.RestOn(ParentType::T2, false)
        .Lay(ParentType::T1, {{C(5)}})
        .Lay(ParentType::T2, {{D(6)}});
    if (!kingsHaveColumns) {
      // Three more columns with a face-down card each: two empty columns remain.
      builder.Lay(ParentType::T3, {{S(9), false}, {S(10)}})
          .Lay(ParentType::T4, {{S(11), false}, {H(13)}})
          .Lay(ParentType::T5, {{S(3), false}, {C(13)}});
    }
    const auto& candidates = game.gameTipComputer.ComputeNormalTransform(game);
    EXPECT_EQ(GameTipComputer::HasK(game), !kingsHaveColumns);
    EXPECT_EQ(HasCandidateMoving(candidates, C(5)), !kingsHaveColumns);
  }
}

// The six of hearts and the five on it could move from the seven of spades to the seven of clubs.
// Trading one black seven for another gains nothing, unless spades stand at six and the uncovered
// seven can follow them up.
TEST(GameTipComputer, ARunOffAFaceUpCardIsSuggestedOnlyWhenThatCardCanGoUp) {
  for (const bool spadesUp : {false, true}) {
    KlondikeGame game;
    BoardBuilder builder(game, 1);
    if (spadesUp) builder.FoundationUpTo(ParentType::F4, Suit::SPADES, 6);
    builder.Lay(ParentType::T2, {{C(7)}})
        .RestOn(ParentType::T1, false)
        .Lay(ParentType::T1, {{S(7)}, {H(6)}, {C(5)}});
    const auto& candidates = game.gameTipComputer.ComputeNormalTransform(game);
    EXPECT_EQ(HasCandidateMoving(candidates, H(6)), spadesUp);
    EXPECT_FALSE(HasCandidateMoving(candidates, C(5)));
    if (!spadesUp) continue;
    const Operation& run = candidates.back();
    ASSERT_EQ(run.size(), 2U);
    EXPECT_EQ(run[0].to.index, 1);
    EXPECT_EQ(run[1].id, C(5));
    EXPECT_EQ(run[1].to.index, 2);
  }
}

TEST(GameTipComputer, AKingAtTheBottomIsNeverMovedToAnotherEmptyColumn) {
  KlondikeGame game;
  BoardBuilder builder(game, 1);
  builder.Lay(ParentType::T1, {{S(13)}})
      .Lay(ParentType::T3, {{S(9), false}, {S(10)}})
      .Lay(ParentType::T4, {{S(11), false}, {H(13)}})
      .Lay(ParentType::T5, {{S(3), false}, {C(13)}})
      .RestOn(ParentType::T2, false)
      .Lay(ParentType::T2, {{D(9)}});
  ASSERT_TRUE(GameTipComputer::HasK(game));  // emptying a column would be worth it otherwise
  EXPECT_FALSE(HasCandidateMoving(game.gameTipComputer.ComputeNormalTransform(game), S(13)));
}

TEST(GameTipComputer, FindReceiveTableauMatchesColourByTheParityOfTheGap) {
  struct Case {
    int top;
    bool receives;
  };
  // The gap is the top's rank minus five. Colours alternate down a run, so an even gap needs the
  // same colour and an odd gap the other: the seven of clubs (2) and the eight of diamonds (3)
  // receive, the seven of diamonds (2) does not. The S(5) entry is the card itself, gap 0.
  const Case cases[] = {{C(7), true}, {D(7), false}, {H(6), true},  {C(6), false},
                        {D(8), true}, {S(9), true},  {S(5), false}, {H(9), false}};
  for (const Case& c : cases) {
    KlondikeGame game;
    BoardBuilder(game).Lay(ParentType::T1, {{S(5)}}).Lay(ParentType::T4, {{c.top}}).Done();
    const Pile* pile = GameTipComputer::FindReceiveTableau(game, *game.GetCard(S(5)));
    EXPECT_EQ(pile == &game.tableaus[3], c.receives) << game.GetCard(c.top)->ToString();
  }
  // The nine of clubs has gap 4 and both black sevens have gap 2. The smaller gap beats the column
  // further left, and between equal gaps the first column wins.
  KlondikeGame game;
  BoardBuilder(game)
      .Lay(ParentType::T1, {{S(5)}})
      .Lay(ParentType::T2, {{C(9)}})
      .Lay(ParentType::T3, {{C(7)}})
      .Lay(ParentType::T4, {{S(7)}})
      .Done();
  EXPECT_EQ(GameTipComputer::FindReceiveTableau(game, *game.GetCard(S(5))), &game.tableaus[2]);
}

// The five of spades is stuck on a face-down card; the seven of clubs could take it once
// the six of hearts comes back from its foundation.
class Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    BoardBuilder(game, 1)
        .FoundationUpTo(ParentType::F3, Suit::HEARTS, 6)
        .Lay(ParentType::T1, {{C(1), false}, {S(5)}})
        .Lay(ParentType::T2, {{C(7)}})
        .RestOn(ParentType::T3, false)
        .Lay(ParentType::T3, {{C(12)}});
  }
  const std::vector<Operation>& Search() {
    return game.gameTipComputer.ComputeNormalTransform(game);
  }
  // A failed assertion ends only this helper, not the test that called it. The completion call is
  // what the plan reacts to: its next step is removed when that was the operation played, and the
  // whole plan is dropped otherwise.
  void PlayAndFinish(Operation operation) {
    ASSERT_FALSE(operation.empty());
    game.PushCardTransforms(operation);
    game.gameTipComputer.OnCardTransformAnimationComplete(operation);
  }
  KlondikeGame game;
};

TEST_F(Plan, FindsTheFoundationStepAndLeavesTheBoardAsItWas) {
  // With one entry already in the history, the size check below catches both a trial move the
  // search left behind and an entry it popped too many.
  game.PushCardTransforms(game.BuildAsList(*game.GetCard(C(12)), game.tableaus[2], false, true));
  const std::string before = WholeBoardText(game);
  const auto& candidates = Search();
  EXPECT_EQ(WholeBoardText(game), before);
  EXPECT_EQ(game.opHistory.size(), 1U);
  ASSERT_EQ(candidates.size(), 1U);
  ASSERT_EQ(candidates[0].size(), 1U);
  const CardTransform& step = candidates[0][0];
  EXPECT_EQ(step.id, H(6));
  EXPECT_EQ(step.from.type, ParentType::F3);
  EXPECT_EQ(step.from.index, 5);
  EXPECT_EQ(step.to.type, ParentType::T2);
  EXPECT_EQ(step.to.index, 1);
  EXPECT_EQ(step.weight, GameTipComputer::plan_step_weight);
  // The plan has two entries, the six coming down and then the five moving onto it, but only the
  // first is offered.
  ASSERT_EQ(game.gameTipComputer.tempCtfsList.size(), 2U);
  EXPECT_EQ(game.gameTipComputer.tempCtfsList[1][0].id, S(5));
}

TEST_F(Plan, AdvancesStepByStepAndEnds) {
  Search();
  PlayAndFinish(game.Drop(*game.GetCard(H(6)), ParentType::T2));
  ASSERT_EQ(game.gameTipComputer.tempCtfsList.size(), 1U);
  const auto& candidates = Search();
  // The ordinary move that is also the plan's next step carries the plan's weight.
  ASSERT_TRUE(HasCandidateMoving(candidates, S(5)));
  for (const Operation& op : candidates) {
    if (op.front().id == S(5)) {
      EXPECT_EQ(op.front().weight, GameTipComputer::plan_step_weight);
    }
  }
  EXPECT_EQ(candidates.size(), 2U);  // the six can also go back up
  PlayAndFinish(game.Drop(*game.GetCard(S(5)), ParentType::T2));
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty());
}

TEST_F(Plan, AnyOtherOperationDropsThePlan) {
  Search();
  ASSERT_FALSE(game.gameTipComputer.tempCtfsList.empty());
  PlayAndFinish(game.MagicWand());
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty());
}

TEST_F(Plan, AStoredStepIsOfferedAgainWhenNoOrdinaryMoveMatchesIt) {
  Search();
  const std::vector<Operation> again = Search();
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0][0].id, H(6));
  game.gameTipComputer.OnNewGame();
  EXPECT_TRUE(game.gameTipComputer.tempCtfsList.empty());
}

TEST(GameTipComputer, SameComparesTheMainRecords) {
  CardTransform flip{5, {false, ParentType::T2, 0}, {true, ParentType::T2, 0}, 0};
  CardTransform move{9, {true, ParentType::T2, 1}, {true, ParentType::T4, 3}, 0};
  CardTransform weighted = move;
  weighted.weight = 100;
  // The first list's main record is the move behind the flip, and the weight of 100 is ignored, so
  // both lists count as the same operation.
  EXPECT_TRUE(GameTipComputer::Same({flip, move}, {weighted}));
  EXPECT_FALSE(GameTipComputer::Same({flip}, {move}));
  EXPECT_FALSE(GameTipComputer::Same({}, {move}));
}

TEST(GameTipComputer, DepthCountsFromTheFoundationTop) {
  KlondikeGame game;
  BoardBuilder(game).FoundationUpTo(ParentType::F2, Suit::DIAMONDS, 4).Done();
  // Depth is the top rank minus the card's rank plus one, so the ace under a four gives 4 - 1 + 1
  // = 4. A card not on the foundation gives 100.
  EXPECT_EQ(GameTipComputer::ComputeDepth(*game.GetCard(D(4))), 1);
  EXPECT_EQ(GameTipComputer::ComputeDepth(*game.GetCard(D(1))), 4);
  EXPECT_EQ(GameTipComputer::ComputeDepth(*game.GetCard(D(5))), 100);
}

}  // namespace
}  // namespace Dev::Klondike
