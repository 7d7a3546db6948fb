/*
 * Computes the table's geometry in stages that build on each other. Resolve turns the design into
 * card size, paddings and default column steps; ComputePos then places the piles from those values
 * and mirrors them for the left hand. AdjustTableauCardOffsetY comes after both, since it measures
 * a column from the placed row, and it has to be repeated after a new Resolve, which resets the
 * steps of all columns. The getters only read the stored results.
 */
#include "GameLayoutResolve.h"

#include <algorithm>

#include "Card.h"

namespace Dev::Klondike {

SingleGameLayoutInfo FittedToPanel(SingleGameLayoutInfo design, Engine::Vector2 panelSize,
                                   bool portrait) {
  design.parentSize = panelSize;
  if (portrait) {
    design.targetScreenSize.x = std::min(design.targetScreenSize.x, panelSize.x);
  } else {
    // The axes are swapped: a 1920 by 1080 panel gives {1080, 1920}. ResolveAsLand therefore reads
    // the available height from targetScreenSize.x.
    design.targetScreenSize = {panelSize.y, panelSize.x};
  }
  return design;
}

void GameLayoutResolve::ComputePaddingAndOffset(const SingleGameLayoutInfo& info) {
  padding = info.padding;
  // From here on padding.w includes the bottom panel, so the column limit in
  // AdjustTableauCardOffsetY lies above that panel.
  padding.w += info.bottomPanelHeight;
  topPanelHeight = info.topPanelHeight;
  tableauOffsetLand = info.tableauOffsetLand;
  foundationStockToTableausOffset = info.foundationStockToTableausOffset;
  foundationLandOffset = info.foundationLandOffset;
  cardOffsetX = info.cardOffset.x;
}

void GameLayoutResolve::Resolve(const SingleGameLayoutInfo& layoutInfo, bool screenIsPortrait) {
  resolvedScreenSize = layoutInfo.parentSize;
  cardAspect = layoutInfo.cardAspect;
  ComputePaddingAndOffset(layoutInfo);
  if (screenIsPortrait) {
    ResolveAsPort(layoutInfo);
  } else {
    ResolveAsLand(layoutInfo);
  }
  // The full width of a seven-column row with its side paddings. It needs the final card size, so
  // it comes after the orientation's own step; ComputePosPort centres the table with it.
  layoutArea = {padding.x + padding.z + 7 * cardSize.x + 6 * cardOffsetX, resolvedScreenSize.y};
}

void GameLayoutResolve::ResetSteps() {
  // The steps are fractions of the card height, y for face-down and z for face-up cards: with a
  // height of 200, 0.1 and 0.25 give 20 and 50.
  const float down = cardOffsetInPercentage.y * cardSize.y;
  const float up = cardOffsetInPercentage.z * cardSize.y;
  cardOffsetYs.fill({down, up});
}

void GameLayoutResolve::ResolveAsPort(const SingleGameLayoutInfo& info) {
  cardOffsetInPercentage = info.cardOffset;
  // Seven cards and six gaps share the width. With a target of 1080, paddings of 20 and gaps of
  // 10, a card is (1080 - 40 - 60) / 7 = 140 wide.
  const float cw = std::max((info.targetScreenSize.x - padding.x - padding.z - 6 * cardOffsetX) / 7,
                            kSmallestCard);
  cardSize = {cw, cw * cardAspect.y / cardAspect.x};
  wasteCardOffset = cw * info.wasteCardOffset;
  ResetSteps();
  const Engine::Vector2 frame{cardSize.x + 4, cardSize.y + 6};
  stockBgSize = foundationBgSize = tableauBgSize = frame;
}

// Empty piles stay visible in landscape too: the frames take the portrait rule's size.
// A window of nearly square shape is too narrow for cards as tall as its height allows:
// the foundations, the columns and the fanned waste side by side would overlap, so the
// cards shrink until the row fits the width.
void GameLayoutResolve::ResolveAsLand(const SingleGameLayoutInfo& info) {
  cardOffsetInPercentage = info.cardOffsetLand;
  // Four foundations and three gaps share the height: (1080 - 3 * 20 - 30 - 30) / 4 = 240.
  float ch = (info.targetScreenSize.x - 3 * foundationLandOffset - padding.y - padding.w) / 4;
  const float fan = 2 * info.wasteCardOffsetLand * cardAspect.y / cardAspect.x;
  // The row holds nine card widths (foundation, seven columns, waste), eight gaps and the fan's
  // two offsets, here expressed in card widths. With aspect 2:3 and an offset of 0.2 the fan is
  // 0.6; a panel 1560 wide with paddings of 20 and gaps of 10 allows 1440 / 9.6 = 150. A height of
  // 240 would ask for 160, so 150 wins.
  const float widest = (resolvedScreenSize.x - padding.x - padding.z - 8 * cardOffsetX) / (9 + fan);
  const float cw = std::max(std::min(cardAspect.x * ch / cardAspect.y, widest), kSmallestCard);
  // The height follows the final width, otherwise a card narrowed by the width limit would lose
  // its aspect.
  ch = cw * cardAspect.y / cardAspect.x;
  cardSize = {cw, ch};
  wasteCardOffset = ch * info.wasteCardOffsetLand;
  ResetSteps();
  const Engine::Vector2 frame{cardSize.x + 4, cardSize.y + 6};
  stockBgSize = foundationBgSize = tableauBgSize = frame;
}

void GameLayoutResolve::ComputePos(bool leftHand, bool screenIsPortrait) {
  if (screenIsPortrait) {
    ComputePosPort();
  } else {
    ComputePosLand();
  }
  if (!leftHand) return;
  // The columns keep their order; in landscape their block keeps its place between the
  // side piles, which change sides.
  if (!screenIsPortrait) {
    // Subtracting twice the centre moves the block's centre from c to -c without reversing the
    // columns. A block from -200 to 400 has the sum 200 and ends up from -400 to 200.
    const float shift = tableausPos[0].x + tableausPos[6].x;  // twice the block's centre
    for (Engine::Vector3& pos : tableausPos) pos.x -= shift;
  }
  for (Engine::Vector3& pos : foundationPos) pos.x = -pos.x;
  stockPos.x = -stockPos.x;
  for (Engine::Vector3& pos : wastePos) pos.x = -pos.x;
  // Negation alone would leave slot 0 on the right. After the swap the slots again run from left
  // to right, with slot 0 now next to the stock.
  std::swap(wastePos[0], wastePos[2]);
}

void GameLayoutResolve::ComputePosPort() {
  const float W = resolvedScreenSize.x;
  const float H = resolvedScreenSize.y;
  const float cw = cardSize.x;
  const float ch = cardSize.y;
  const float g = cardOffsetX;
  // The margin left on each side when the row is narrower than the panel: 1200 against 1080 gives
  // 60.
  const float m = (W - layoutArea.x) / 2;
  const float r = topPanelHeight + padding.y + ch / 2;
  const float topY = H / 2 - r;
  const float firstX = (m + padding.x + cw / 2 - W / 2);
  for (int i = 0; i < 4; ++i)
    foundationPos[i] = {firstX + static_cast<float>(i) * (cw + g), topY, 0};
  stockPos = {(W - (padding.z + cw / 2) - m) - W / 2, topY, 0};
  wastePos[2] = {stockPos.x - cw - g, topY, 0};
  wastePos[1] = {wastePos[2].x - wasteCardOffset, topY, 0};
  wastePos[0] = {wastePos[1].x - wasteCardOffset, topY, 0};
  // From centre to centre the distance is one card height plus the offset, so the offset is the
  // clear gap between the top row and the columns.
  const float rowY = H / 2 - (r + foundationStockToTableausOffset + ch);
  for (int t = 0; t < 7; ++t) tableausPos[t] = {firstX + static_cast<float>(t) * (cw + g), rowY, 0};
}

void GameLayoutResolve::ComputePosLand() {
  const float W = resolvedScreenSize.x;
  const float H = resolvedScreenSize.y;
  const float cw = cardSize.x;
  const float ch = cardSize.y;
  const float g = cardOffsetX;
  foundationPos[0] = {padding.x + cw / 2 - W / 2, H / 2 - (padding.y + ch / 2), 0};
  for (int i = 1; i < 4; ++i) {
    foundationPos[i] = {foundationPos[0].x, foundationPos[i - 1].y - ch - foundationLandOffset, 0};
  }
  // The stock is level with the third foundation and the waste with the second, both at the right
  // edge.
  stockPos = {(W - (padding.z + cw / 2)) - W / 2, foundationPos[2].y, 0};
  wastePos[2] = {stockPos.x, foundationPos[1].y, 0};
  wastePos[1] = {wastePos[2].x - wasteCardOffset, wastePos[2].y, 0};
  wastePos[0] = {wastePos[1].x - wasteCardOffset, wastePos[2].y, 0};
  const float rowY = H / 2 - (topPanelHeight + padding.y + ch / 2) + tableauOffsetLand;
  // Centred between the foundations' column and the waste's fan (wider than one card), so
  // neither side overlaps the columns.
  const float left = padding.x + cw + g;
  const float right = W - (padding.z + cw + 2 * wasteCardOffset) - g;
  // With W = 1560, cards of 150, gaps of 10, paddings of 20 and a waste offset of 45, the free
  // span runs from 180 to 1290. The block is 1110 wide and fills it, so the first centre is 735 -
  // 555 + 75 - 780 = -525.
  const float firstX = (left + right) / 2 - (7 * cw + 6 * g) / 2 + cw / 2 - W / 2;
  for (int t = 0; t < 7; ++t) tableausPos[t] = {firstX + static_cast<float>(t) * (cw + g), rowY, 0};
}

Engine::Vector3 GameLayoutResolve::GetFoundationPos(int i) const {
  return i >= 0 && i < 4 ? foundationPos[static_cast<std::size_t>(i)] : Engine::Vector3{};
}

// The top card gets slot 2 whatever the count. With five cards, indices 4, 3 and 2 take slots 2, 1
// and 0, and the older ones share slot 0; a single card goes to slot 2.
int GameLayoutResolve::WasteSlot(int i, int count) { return std::clamp(i - count + 3, 0, 2); }

Engine::Vector3 GameLayoutResolve::GetWastePos(int i, int count) const {
  return wastePos[static_cast<std::size_t>(WasteSlot(i, count))];
}

Engine::Vector3 GameLayoutResolve::GetTableauPos(int tableauIndex) const {
  return tableauIndex >= 0 && tableauIndex < 7 ? tableausPos[static_cast<std::size_t>(tableauIndex)]
                                               : Engine::Vector3{};
}

// The lower edge of the card at index k with the given steps.
float GameLayoutResolve::Bottom(int k, const Pile& column, std::pair<float, float> steps) const {
  const auto [down, up] = steps;
  const int n = column.Count();
  // Column 0 stands for all columns, because they share one row height.
  float bottom = tableausPos[0].y - cardSize.y / 2;
  if (k <= 0) return bottom;
  // Past the end, missing cards count as face-up steps from the last real card: with three cards,
  // k = 4 lies two face-up steps below index 2. The recursive call uses n - 1 and so can't come
  // back here.
  if (k > n) {
    if (n == 0) return bottom - static_cast<float>(k) * up;
    return Bottom(n - 1, column, steps) - static_cast<float>(k - n + 1) * up;
  }
  // The step to a card depends on the card it lies on. Two face-down cards and one face-up card
  // with steps 15 and 40 put k = 3 lower by 70.
  for (int j = 1; j <= k; ++j) bottom -= column[j - 1]->faceUp ? up : down;
  return bottom;
}

Engine::Vector3 GameLayoutResolve::GetTableauPos(int tableauIndex, int cardIndex,
                                                 const Pile& tableau) const {
  const Engine::Vector3 base = GetTableauPos(tableauIndex);
  if (cardIndex <= 0) return base;
  const auto steps = cardOffsetYs[static_cast<std::size_t>(std::clamp(tableauIndex, 0, 6))];
  return {base.x, Bottom(cardIndex, tableau, steps) + cardSize.y / 2, 0};
}

float GameLayoutResolve::ComputeTableauShowCompletelyOffsetY(const Pile& column,
                                                             std::pair<float, float> steps) const {
  return Bottom(column.Count() - 1, column, steps);
}

void GameLayoutResolve::AdjustTableauCardOffsetY(int i, const Pile& tableau) {
  if (i < 0 || i >= 7) return;
  // Each call starts from the full steps, so a column that has become shorter spreads out again.
  std::pair<float, float> steps{cardOffsetInPercentage.y * cardSize.y,
                                cardOffsetInPercentage.z * cardSize.y};
  // The upper edge of the bottom padding, measured from the panel's centre: a height of 1080 and a
  // padding of 120 give -420.
  const float limit = padding.w - resolvedScreenSize.y / 2;
  float b = ComputeTableauShowCompletelyOffsetY(tableau, steps);
  // Both steps shrink by the same factor, which keeps their ratio. The loop ends when the column
  // fits or either step is 1 or less, so a very long column may still reach past the limit.
  while (steps.second > 1 && b < limit && steps.first > 1) {
    steps.first *= 0.95f;
    steps.second *= 0.95f;
    b = ComputeTableauShowCompletelyOffsetY(tableau, steps);
  }
  cardOffsetYs[static_cast<std::size_t>(i)] = steps;
}

}  // namespace Dev::Klondike
