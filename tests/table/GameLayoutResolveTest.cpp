/*
 * Checks where cards are placed for a given panel size, in portrait and in landscape, without any
 * scene or drawing. Resolve works out the sizes from the layout info and ComputePos then turns
 * them into positions, so the two run in that order. Positions are card centres measured from the
 * middle of the panel, with y growing upward. A second group builds real columns in a game and
 * checks how AdjustTableauCardOffsetY squeezes the steps between cards when a column gets too
 * long.
 */
#include <gtest/gtest.h>

#include "GameLayoutResolve.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {
namespace {

class PortraitLayout : public ::testing::Test {
 protected:
  // Both calls are needed after every change of info, since the positions follow from the sizes
  // that were resolved before them.
  void Resolve(float width, bool leftHand = false, float height = 1920) {
    info.parentSize = {width, height};
    info.bottomPanelHeight = 220;
    layout.Resolve(info, true);
    layout.ComputePos(leftHand, true);
  }
  SingleGameLayoutInfo info;
  GameLayoutResolve layout;
};

// Seven cards, six gaps and the two side paddings add up to the 1080 of the reference width. The
// left edge lies at -540, so the first centre is at padding.x + cw / 2 - 540. Height is 7/5 of the
// width: a card 140 wide is 196 high.
TEST_F(PortraitLayout, CardsFillTheReferenceWidth) {
  Resolve(1080);
  const float cw = layout.cardSize.x;
  const float g = info.cardOffset.x;
  EXPECT_NEAR(info.padding.x + 7 * cw + 6 * g + info.padding.z, 1080, 1e-3);
  EXPECT_NEAR(layout.cardSize.y, cw * 7 / 5, 1e-3);
  EXPECT_NEAR(layout.GetFoundationPos(0).x, info.padding.x + cw / 2 - 540, 1e-3);
  EXPECT_NEAR(layout.GetStockPos().x, 540 - (info.padding.z + cw / 2), 1e-3);
  EXPECT_NEAR(layout.GetTableauPos(6).x, layout.GetStockPos().x, 1e-3);
  // A single waste card takes the last waste slot, which lies above the sixth column, right beside
  // the stock.
  EXPECT_NEAR(layout.GetWastePos(0, 1).x, layout.GetTableauPos(5).x, 1e-3);
  EXPECT_LT(layout.GetTableauPos(0).y, layout.GetFoundationPos(0).y - layout.cardSize.y);
}

// The block stays 1080 wide and centred in the 1440 panel, so positions measured from the middle
// do not change and the outer piles remain mirror images about 0.
TEST_F(PortraitLayout, AWiderPanelCentresTheSameBlock) {
  Resolve(1080);
  const Engine::Vector3 narrow = layout.GetFoundationPos(2);
  Resolve(1440);
  EXPECT_NEAR(layout.GetFoundationPos(2).x, narrow.x, 1e-3);
  EXPECT_NEAR(layout.GetStockPos().x + layout.GetFoundationPos(0).x, 0, 1e-3);
}

// The expected slot is 2 less the number of cards lying above, but at least 0. Card 3 of 5 has one
// card above it and gets slot 1; card 0 of 10 has nine above it and stays in slot 0.
TEST_F(PortraitLayout, WasteSlotsKeepTheTopCardInTheLastSlot) {
  struct Case {
    int index, count, slot;
  };
  for (const Case c : {Case{0, 1, 2}, Case{0, 2, 1}, Case{1, 2, 2}, Case{3, 5, 1}, Case{4, 5, 2},
                       Case{0, 10, 0}}) {
    EXPECT_EQ(GameLayoutResolve::WasteSlot(c.index, c.count), c.slot) << c.index << "/" << c.count;
  }
}

TEST_F(PortraitLayout, LeftHandedMirrorsTheTopRowButNotTheColumns) {
  Resolve(1080);
  // This is a copy, so the second Resolve does not change the right-handed positions kept for
  // comparison.
  const auto right = layout;
  Resolve(1080, true);
  EXPECT_NEAR(layout.GetStockPos().x, -right.GetStockPos().x, 1e-3);
  EXPECT_LT(layout.GetStockPos().x, 0);
  EXPECT_NEAR(layout.GetFoundationPos(0).x, -right.GetFoundationPos(0).x, 1e-3);
  EXPECT_GT(layout.GetFoundationPos(0).x, 0);  // foundation 1 at the far right
  EXPECT_NEAR(layout.GetTableauPos(3).x, right.GetTableauPos(3).x, 1e-3);
  // The single waste card sits two fan steps right of the slot next to the stock.
  EXPECT_NEAR(layout.GetWastePos(0, 1).x - layout.wastePos[0].x, 2 * layout.wasteCardOffset, 1e-3);
  // A newer waste card lies to the right of the older one in both hands.
  EXPECT_GT(layout.GetWastePos(2, 3).x, layout.GetWastePos(1, 3).x);
  EXPECT_GT(right.GetWastePos(2, 3).x, right.GetWastePos(1, 3).x);
}

class ColumnSteps : public PortraitLayout {
 protected:
  void SetUp() override {
    game.draw = 1;
    std::vector<int> board(52);
    for (int i = 0; i < 52; ++i) board[static_cast<std::size_t>(i)] = i + 1;
    game.NewGame(board);
    // With a height of 1300 the lower edge of the panel is at -650, the number used in the limit
    // below.
    Resolve(1080, false, 1300);  // a short phone: long columns reach the tool bar
  }
  // Column 0 made of down face-down cards then up face-up cards.
  Pile& Column(int down, int up) {
    // The reference is to the live pile in the game, so a second call rebuilds the column that an
    // earlier result refers to. Its old cards go back to the stock first, and faceUp is set anew
    // on each card taken from there.
    Pile& column = game.tableaus[0];
    while (!column.Empty()) column.Top()->MoveTo(game.stock);
    for (int k = 0; k < down + up; ++k) {
      Card* card = game.stock.Top();
      card->faceUp = k >= down;
      card->MoveTo(column);
    }
    return column;
  }
  // Needs at least one card, because the top card's index is Count() - 1. Half a card height leads
  // from its centre to its lower edge.
  float LowerEdgeOfTop(const Pile& column) {
    return layout.GetTableauPos(0, column.Count() - 1, column).y - layout.cardSize.y / 2;
  }
  KlondikeGame game;
};

// Each pass multiplies both steps by 0.95, which keeps their ratio; two passes turn a step of 40
// into 36.1. Dividing by 0.95 therefore goes back exactly one pass.
TEST_F(ColumnSteps, ALongColumnShrinksJustEnoughToFitAboveTheToolBar) {
  const Pile& column = Column(1, 12);
  const float limit = layout.padding.w - 650;
  ASSERT_LT(LowerEdgeOfTop(column), limit);  // the base steps run past the tool bar
  layout.AdjustTableauCardOffsetY(0, column);
  EXPECT_GE(LowerEdgeOfTop(column), limit);
  const auto [down, up] = layout.cardOffsetYs[0];
  EXPECT_NEAR(down / up, info.cardOffset.y / info.cardOffset.z, 1e-4);
  // One pass fewer would not have fitted.
  layout.cardOffsetYs[0] = {down / 0.95f, up / 0.95f};
  EXPECT_LT(LowerEdgeOfTop(column), limit);
}

// The base steps are fractions of the card height, cardOffset.y for a face-down card and
// cardOffset.z for a face-up one. Index 0 of an empty column is a valid place, the one where its
// first card would land.
TEST_F(ColumnSteps, ShortAndEmptyColumnsKeepTheBaseSteps) {
  for (const auto& [down, up] : {std::pair{0, 0}, std::pair{3, 1}}) {
    const Pile& column = Column(down, up);
    layout.AdjustTableauCardOffsetY(0, column);
    EXPECT_FLOAT_EQ(layout.cardOffsetYs[0].first, info.cardOffset.y * layout.cardSize.y);
    EXPECT_FLOAT_EQ(layout.cardOffsetYs[0].second, info.cardOffset.z * layout.cardSize.y);
    EXPECT_FLOAT_EQ(layout.GetTableauPos(0, 0, column).y, layout.GetTableauPos(0).y);
  }
}

TEST_F(ColumnSteps, StepsOfOneUnitOrLessAreNeverShrunk) {
  // Seven cards across 1080 are at most about 154 wide and so 216 high, which makes the step at
  // most 0.0025 * 216 = 0.54 units. Resolve has to run again to turn the new fraction into a step.
  info.cardOffset.z = 0.5f / 200;  // under one unit per face-up card
  Resolve(1080, false, 1500);
  const Pile& column = Column(0, 13);
  const auto before = layout.cardOffsetYs[0];
  layout.AdjustTableauCardOffsetY(0, column);
  EXPECT_FLOAT_EQ(layout.cardOffsetYs[0].second, before.second);
}

// The column has four cards and its top is at index 3, so index n + 2 = 6 lies three steps lower,
// counted as face-up although no cards are there yet.
TEST_F(ColumnSteps, PlacesPastTheEndCountFaceUpSteps) {
  const Pile& column = Column(2, 2);
  const int n = column.Count();
  const float up = layout.cardOffsetYs[0].second;
  const float top = layout.GetTableauPos(0, n - 1, column).y;
  EXPECT_NEAR(layout.GetTableauPos(0, n + 2, column).y, top - 3 * up, 1e-3);
  EXPECT_NEAR(layout.GetTableauPos(0, 1, column).y,
              layout.GetTableauPos(0).y - layout.cardOffsetYs[0].first, 1e-3);
}

// In landscape the foundations stand in a column on the left: four card heights, three gaps and
// the paddings above and below fill 1080. The stock is level with the third foundation and the
// waste with the second, and the seven columns lie between the foundations and the stock.
TEST(LandscapeLayout, FoundationsFillTheReferenceHeight) {
  SingleGameLayoutInfo info;
  info.parentSize = {1920, 1080};
  info.targetScreenSize = {1920, 1080};
  info.targetScreenSize.x = 1080;
  GameLayoutResolve layout;
  layout.Resolve(info, false);
  layout.ComputePos(false, false);
  const float ch = layout.cardSize.y;
  EXPECT_NEAR(info.padding.y + 4 * ch + 3 * info.foundationLandOffset + info.padding.w, 1080, 1e-3);
  EXPECT_NEAR(layout.GetFoundationPos(3).y - ch / 2, -540 + info.padding.w, 1e-3);
  EXPECT_NEAR(layout.GetStockPos().y, layout.GetFoundationPos(2).y, 1e-3);
  EXPECT_NEAR(layout.GetWastePos(0, 1).y, layout.GetFoundationPos(1).y, 1e-3);
  EXPECT_GT(layout.GetTableauBgSize().x, layout.cardSize.x);  // empty piles stay visible
  EXPECT_GT(layout.GetTableauPos(0).x, layout.GetFoundationPos(0).x + layout.cardSize.x);
  EXPECT_LT(layout.GetTableauPos(6).x, layout.GetStockPos().x - layout.cardSize.x);
}

}  // namespace
}  // namespace Dev::Klondike
