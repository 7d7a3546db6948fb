// Read-only questions the play screen and the tools ask of the board.
#include <algorithm>
#include <array>

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

constexpr std::array<int, 4> kAces{1, 14, 27, 40};

int WandPlaceWeight(const Card& card) {
  if (card.IsInTableau()) return card.faceUp ? 100 : 400;
  if (card.IsInWaste()) return 200;
  if (card.IsInStock()) return 300;
  return 0;
}

}  // namespace

Card* KlondikeGame::CouldMagicWandCard() const {
  std::array<Card*, kFoundationCount> candidates{};
  for (int i = 0; i < kFoundationCount; ++i) {
    if (const Card* top = FoundationTop(i)) {
      Card* next = NextFoundationCard(*top);
      const bool reachable = next && next->IsInTableau() && next->faceUp && !next->IsTopCard();
      candidates[i] = reachable ? nullptr : next;
      continue;
    }
    for (const int aceId : kAces) {
      Card* ace = GetCard(aceId);
      if (!ace || ace->IsInFoundation()) continue;
      if (std::find(candidates.begin(), candidates.begin() + i, ace) != candidates.begin() + i) continue;
      candidates[i] = ace;
      break;
    }
  }
  Card* best = nullptr;
  int bestWeight = 0;
  for (Card* candidate : candidates) {
    if (!candidate) continue;
    const int weight = WandPlaceWeight(*candidate) + 13 - candidate->rank;
    if (!best || weight > bestWeight) {
      best = candidate;
      bestWeight = weight;
    }
  }
  return best;
}

}  // namespace Dev::Klondike
