// Read-only questions the play screen and the tools ask of the board.
#include <algorithm>
#include <array>

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

// Ids run suit by suit with 13 ranks each, so the aces lie 13 apart.
constexpr std::array<int, 4> kAces{1, 14, 27, 40};

// The steps of 100 exceed the rank share of at most 12 that HeaviestWandCandidate adds, so the
// place decides first and rank only settles cards in like places.
int WandPlaceWeight(const Card& card) {
  if (card.IsInTableau()) return card.faceUp ? 100 : 400;
  if (card.IsInWaste()) return 200;
  if (card.IsInStock()) return 300;
  return 0;
}

// The wand's weighing for NeedUseMagic: hidden places count more than the stock.
int NeedMagicPlaceWeight(const Card& card) {
  // Here the steps are only 10, so rank can outweigh place: an ace in the waste weighs 30 + 12 =
  // 42, a queen in a column 40 + 1 = 41.
  if (card.IsInTableau()) return 40;
  if (card.IsInWaste()) return 30;
  if (card.IsInStock()) return 20;
  return 0;
}

// The first ace, clubs to spades, that is not in a foundation and not already taken.
Card* FreeAce(const KlondikeGame& game, const std::array<Card*, kFoundationCount>& taken,
              int upTo) {
  for (const int aceId : kAces) {
    Card* ace = game.GetCard(aceId);
    if (!ace || ace->IsInFoundation()) continue;
    // Only the first upTo entries have been filled so far. Skipping them gives two empty
    // foundations different aces.
    if (std::find(taken.begin(), taken.begin() + upTo, ace) != taken.begin() + upTo) continue;
    return ace;
  }
  return nullptr;
}

// One candidate per foundation: the next card of its suit unless passed over, or for an
// empty foundation the first free ace. The heaviest by place and low rank wins, the lower
// foundation on a tie.
Card* HeaviestWandCandidate(const KlondikeGame& game, bool (*passedOver)(const Card& next),
                            int (*placeWeight)(const Card& card)) {
  std::array<Card*, kFoundationCount> candidates{};
  for (int i = 0; i < kFoundationCount; ++i) {
    if (const Card* top = game.FoundationTop(i)) {
      // A foundation topped by a king has no next card and offers no candidate. The same holds
      // when the next card is passed over; no later card of the suit takes its place.
      Card* next = game.NextFoundationCard(*top);
      candidates[i] = next && passedOver(*next) ? nullptr : next;
    } else {
      candidates[i] = FreeAce(game, candidates, i);
    }
  }
  Card* best = nullptr;
  int bestWeight = 0;
  for (Card* candidate : candidates) {
    if (!candidate) continue;
    // With the wand's weights a face-down five in a column gives 400 + 13 - 5 = 408 and beats an
    // ace in the stock at 300 + 12 = 312.
    const int weight = placeWeight(*candidate) + 13 - candidate->rank;
    if (!best || weight > bestWeight) {
      best = candidate;
      bestWeight = weight;
    }
  }
  return best;
}

// One record from waste to stock is enough to make the whole operation count as a recycle.
bool IsRecycle(const Operation& operation) {
  return std::any_of(operation.begin(), operation.end(), [](const CardTransform& ctf) {
    return ctf.from.type == ParentType::Waste && ctf.to.type == ParentType::Stock;
  });
}

// Order matters: the same records in another sequence are a different operation.
bool SameOperation(const Operation& a, const Operation& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!CardTransform::Same(a[k], b[k])) return false;
  }
  return true;
}

}  // namespace

// A face-up card on top of its column stays eligible, but at the lowest column weight, so it is
// chosen only when no candidate lies in the stock, in the waste or face down.
Card* KlondikeGame::CouldMagicWandCard() const {
  // A card face up inside a column is one the player can already reach.
  return HeaviestWandCandidate(
      *this,
      [](const Card& next) { return next.IsInTableau() && next.faceUp && !next.IsTopCard(); },
      WandPlaceWeight);
}

bool KlondikeGame::NeedUseMagic() const {
  const Card* best = HeaviestWandCandidate(
      *this, [](const Card& next) { return next.IsInTableau() && next.faceUp; },
      NeedMagicPlaceWeight);
  // Aces do not pass through the filter above, so the heaviest candidate can still be a face-up
  // ace in a column; the player can see that one, and the answer is then false.
  return best && (best->IsInWaste() || best->IsInStock() || (best->IsInTableau() && !best->faceUp));
}

bool KlondikeGame::IsAllCollectToFoundation() const {
  // More than 12 means all 13 ranks of a suit, and four such piles account for the 52 cards.
  return std::all_of(foundations.begin(), foundations.end(),
                     [](const Pile& pile) { return pile.Count() > 12; });
}

bool KlondikeGame::IsNoMove() {
  // The search moves cards for a moment and puts them back, so the board reads the same.
  return gameTipComputer.ComputeTipTransform(*this).empty();
}

bool KlondikeGame::IsTableauEmpty() const {
  return std::all_of(tableaus.begin(), tableaus.end(),
                     [](const Pile& pile) { return pile.Empty(); });
}

int KlondikeGame::StockRecycleCount() const {
  // An undone recycle has left the history, so it is no longer counted.
  return static_cast<int>(std::count_if(opHistory.begin(), opHistory.end(), IsRecycle));
}

const std::vector<Card*>& KlondikeGame::WasteAndStock() const {
  // The stock runs from its bottom up and the waste from its top down, as if the waste were turned
  // over onto the stock; the last entry is the bottom card of the waste.
  cacheWasteAndStock.assign(stock.begin(), stock.end());
  for (int i = waste.Count() - 1; i >= 0; --i) cacheWasteAndStock.push_back(waste[i]);
  return cacheWasteAndStock;
}

const std::vector<Card*>& KlondikeGame::WasteTopAndStock() const {
  cacheWasteTopAndStock.clear();
  if (Card* top = WasteTop()) cacheWasteTopAndStock.push_back(top);
  cacheWasteTopAndStock.insert(cacheWasteTopAndStock.end(), stock.begin(), stock.end());
  return cacheWasteTopAndStock;
}

const std::vector<Card*>& KlondikeGame::AllFaceDownTableaus() const {
  cacheAllFaceDownTableaus.clear();
  for (const Pile& pile : tableaus) {
    for (Card* card : pile) {
      if (!card->faceUp) cacheAllFaceDownTableaus.push_back(card);
    }
  }
  return cacheAllFaceDownTableaus;
}

const std::vector<Card*>& KlondikeGame::AllTableTop() const {
  // Empty piles are skipped, so an entry's position does not tell its column. At most seven column
  // tops and one waste top are stored, which is the capacity the constructor reserves.
  cacheAllTableAndWasteTop.clear();
  for (const Pile& pile : tableaus) {
    if (Card* top = pile.Top()) cacheAllTableAndWasteTop.push_back(top);
  }
  if (Card* top = WasteTop()) cacheAllTableAndWasteTop.push_back(top);
  return cacheAllTableAndWasteTop;
}

bool KlondikeGame::IsAllCardsFaceUpInTableaus() const {
  int inTableaus = 0;
  for (const Pile& pile : tableaus) inTableaus += pile.Count();
  // A single card in the stock, waste or a foundation already makes this false, whatever its face.
  return inTableaus == kCardCount && std::all_of(allCards.begin(), allCards.end(),
                                                 [](const Card* card) { return card->faceUp; });
}

Card* KlondikeGame::NextCollectToFoundation() const {
  Card* best = nullptr;
  for (int i = 0; i < kFoundationCount; ++i) {
    const Card* top = FoundationTop(i);
    if (!top) {
      // No rank is lower than an ace, so the first empty foundation settles the answer at once and
      // overrides a candidate found earlier. An ace at the bottom of a foundation is already
      // collected.
      for (const int aceId : kAces) {
        Card* ace = GetCard(aceId);
        const bool isBottom =
            std::any_of(foundations.begin(), foundations.end(),
                        [&](const Pile& pile) { return !pile.Empty() && pile[0] == ace; });
        if (ace && !isBottom) return ace;
      }
      return nullptr;
    }
    Card* next = NextFoundationCard(*top);
    // The lowest next rank wins, and the lower foundation index on a tie. Tops of 5, 7, 9 and 4
    // give next ranks 6, 8, 10 and 5, so the 5 is returned.
    if (next && (!best || next->rank < best->rank)) best = next;
  }
  return best;
}

bool KlondikeGame::IsShadowCard(const Card& card) const {
  if (std::any_of(allList.begin(), allList.end(),
                  [&](const Pile* pile) { return pile->Top() == &card; })) {
    return true;
  }
  const int index = IndexInWaste(card);
  // Covers the top four waste cards: of ten, indices 6 to 9. With three cards the bound is -1, and
  // without the test for index >= 0 a card outside the waste, whose index is also -1, would pass.
  return index >= 0 && index >= waste.Count() - 4;
}

void KlondikeGame::RecordNoMoveWasteTop() {
  // -1 means that a move was available at the last check. It also arms the record below, which
  // keeps the first stuck position until a move turns up again.
  if (!IsNoMove()) {
    wasteTopIdWhenNoMove = -1;
    return;
  }
  // With an empty waste there is no card to remember, so the record waits for a later call.
  if (wasteTopIdWhenNoMove == -1 && WasteTop()) {
    wasteTopIdWhenNoMove = WasteTop()->id;
    opHistoryCountWhenNoMove = static_cast<int>(opHistory.size());
  }
}

bool KlondikeGame::IsMayFail() {
  if (!waste.Empty() || !stock.Empty()) {
    const Card* top = WasteTop();
    // The remembered card must be on top again with a longer history. Without the second condition
    // the very moment of recording would count as a full round through the stock.
    const bool cycledBack = top && top->id == wasteTopIdWhenNoMove &&
                            static_cast<int>(opHistory.size()) > opHistoryCountWhenNoMove;
    // While cards remain to be drawn, being stuck now proves little, so the search runs only after
    // such a round. With stock and waste both empty it runs directly.
    if (!cycledBack) return false;
  }
  return IsNoMove();
}

// Compares the operations since the latest return to the stock with those between that return and
// the one before. Two identical passes mean the player is going in circles, and the hint search
// then gives the final word.
bool KlondikeGame::IsMayFail1() {
  // Positions count back from the latest operation (position 0).
  const int count = static_cast<int>(opHistory.size());
  auto at = [&](int position) -> const Operation& {
    return opHistory[static_cast<std::size_t>(count - 1 - position)];
  };
  auto toStock = [&](int position) {
    const Operation& operation = at(position);
    // Only the first record is looked at; the test for an empty operation must come first because
    // front() needs an element.
    return !operation.empty() && operation.front().to.type == ParentType::Stock;
  };
  int p = 0;
  while (p < count && !toStock(p)) ++p;
  if (p == count) return false;
  int older = p + 1;
  while (older < count && !toStock(older)) ++older;
  // Both passes must have the same length. With the latest return at position 8 there are eight
  // newer operations, so the older return must be at 17, and positions 0 to 7 are compared with 9
  // to 16.
  if (older == count || older != 2 * p + 1) return false;
  for (int k = 0; k < p; ++k) {
    if (!SameOperation(at(k), at(p + 1 + k))) return false;
  }
  return IsNoMove();
}

}  // namespace Dev::Klondike
