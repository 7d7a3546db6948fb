/*
 * Checks how one hint is picked from a list of candidate operations. ComparerCtfList gives an
 * operation's first record a weight from its two piles and its own weight field, and HintChoice
 * ranks the candidates by it, heaviest first. The results are indices into the candidate list, not
 * copies. Without automatic mode a real move goes before a draw or recycle and the prompt changes
 * with the kind shown.
 */
#include <gtest/gtest.h>

#include "ComparerCtfList.h"
#include "HintChoice.h"

namespace Dev::Klondike {
namespace {

CardTransform Record(ParentType from, ParentType to, int weight = 0, int id = 1) {
  CardTransform ctf;
  ctf.id = id;
  ctf.from = CardStatus{true, from, 0};
  ctf.to = CardStatus{true, to, 0};
  ctf.weight = weight;
  return ctf;
}

const Operation kDraw{Record(ParentType::Stock, ParentType::Waste)};
const Operation kRecycle{Record(ParentType::Waste, ParentType::Stock)};

TEST(ComparerCtfList, WeighsTheFirstRecordByWhereItGoes) {
  struct Case {
    ParentType from;
    ParentType to;
    int weight;
    int expected;
  };
  // A column counts 7 for T1 down to 1 for T7. A move from a column adds this to 42 when it goes
  // to a foundation and to 32 when it goes to another column, so T1 gives 49 or 39 and T7 gives 43
  // or 33. The record's own weight comes on top: T3 to F1 with 100 is 100 + 42 + 5 = 147.
  const Case cases[] = {
      {ParentType::Waste, ParentType::Stock, 0, 0}, {ParentType::Stock, ParentType::Waste, 0, 1},
      {ParentType::T1, ParentType::F2, 0, 49},      {ParentType::T7, ParentType::F1, 0, 43},
      {ParentType::T1, ParentType::T4, 0, 39},      {ParentType::T7, ParentType::T2, 0, 33},
      {ParentType::Waste, ParentType::F3, 0, 12},   {ParentType::Waste, ParentType::T5, 0, 12},
      {ParentType::F2, ParentType::T3, 0, 2},       {ParentType::F2, ParentType::T3, 100, 102},
      {ParentType::T3, ParentType::F1, 100, 147},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComparerCtfList::ComputeWeight(Record(c.from, c.to, c.weight)), c.expected)
        << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
  }
  const ComparerCtfList comparer;
  const Operation toFoundation{Record(ParentType::T2, ParentType::F1)};
  // The heavier operation compares as smaller, so an ascending sort puts the best hint first.
  EXPECT_EQ(comparer.Compare(toFoundation, kDraw), -1);
  EXPECT_EQ(comparer.Compare(kDraw, toFoundation), 1);
  EXPECT_EQ(comparer.Compare(kDraw, kDraw), 0);
  EXPECT_EQ(ComparerCtfList::ComputeWeight(ParentType::T1), 7);
  EXPECT_EQ(ComparerCtfList::ComputeWeight(ParentType::F1), 0);
}

TEST(HintChoice, AMoveIsShownBeforeADrawWithItsShiftNumbers) {
  const std::vector<Operation> candidates{kDraw, {Record(ParentType::T3, ParentType::T5)}};
  const HintChoice choice = HintChoice::Choose(candidates, false);
  EXPECT_EQ(choice.shown, 1);
  EXPECT_EQ(choice.promptKey, "Shift {0}/{1}");
  EXPECT_EQ(choice.promptArgs, (std::vector<int>{1, 1}));
}

TEST(HintChoice, WithoutAMoveTheBestOfDrawAndRecycleIsShown) {
  struct Case {
    const char* name;
    std::vector<Operation> candidates;
    int shown;
    const char* key;
  };
  const Case cases[] = {
      {"draw and recycle", {kRecycle, kDraw}, 1, "Draw"},
      {"recycle only", {kRecycle}, 0, "Recycle remaining cards"},
  };
  for (const Case& c : cases) {
    const HintChoice choice = HintChoice::Choose(c.candidates, false);
    EXPECT_EQ(choice.shown, c.shown) << c.name;
    EXPECT_EQ(choice.promptKey, c.key) << c.name;
    EXPECT_TRUE(choice.promptArgs.empty()) << c.name;
    EXPECT_TRUE(choice.shiftList.empty()) << c.name;
  }
}

TEST(HintChoice, TheLeftmostColumnAndThePlanStepRankFirst) {
  const std::vector<Operation> toFoundations{{Record(ParentType::T6, ParentType::F1)},
                                             {Record(ParentType::T2, ParentType::F2)}};
  EXPECT_EQ(HintChoice::Choose(toFoundations, false).shown, 1);

  // The weights are 49, 1 and 102: the 100 on the last record lifts a foundation card coming down,
  // worth only 2 by itself, above the best column move. The draw stays in sorted but not in
  // shiftList, so the prompt reads 1 of 2.
  const std::vector<Operation> withPlan{{Record(ParentType::T1, ParentType::F1)},
                                        kDraw,
                                        {Record(ParentType::F3, ParentType::T4, 100)}};
  const HintChoice choice = HintChoice::Choose(withPlan, false);
  EXPECT_EQ(choice.shown, 2);
  EXPECT_EQ(choice.sorted, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(choice.shiftList, (std::vector<int>{2, 0}));
  EXPECT_EQ(choice.promptArgs, (std::vector<int>{1, 2}));
}

TEST(HintChoice, EqualWeightsKeepTheSearchOrder) {
  // Both moves from the waste weigh 12, so only a stable order keeps the earlier one in front.
  const std::vector<Operation> candidates{{Record(ParentType::Waste, ParentType::F1, 0, 7)},
                                          {Record(ParentType::Waste, ParentType::T3, 0, 7)}};
  EXPECT_EQ(HintChoice::Choose(candidates, false).sorted, (std::vector<int>{0, 1}));
}

TEST(HintChoice, AutomaticHintsTakeTheBestCandidateWithoutAPrompt) {
  const std::vector<Operation> candidates{{Record(ParentType::F1, ParentType::T3)}, kDraw};
  // Weight 2 against 1: the plan-like move ranks first either way.
  HintChoice choice = HintChoice::Choose(candidates, true);
  EXPECT_EQ(choice.shown, 0);
  EXPECT_TRUE(choice.promptKey.empty());
  choice = HintChoice::Choose({kDraw, kRecycle}, true);
  EXPECT_EQ(choice.shown, 0);
  EXPECT_FALSE(HintChoice::Choose({}, false).shown.has_value());
}

}  // namespace
}  // namespace Dev::Klondike
