/*
 * A card keeps no index of its own: place queries ask the parent pile each time, and pile types
 * come from the board. Card lookups by suit and rank go through the board as well, using the id
 * formula. Every move here ends in one of the two MoveTo overloads, which keep the parent pointer
 * and the piles' contents in step. Most queries answer false, null or an empty result for a card
 * without a pile or board.
 */
#include "Card.h"

#include <algorithm>

#include "KlondikeGame.h"
#include "Pile.h"

namespace Dev::Klondike {

int Card::CardId() {
  // Real ids start at 1, so 0 can mark an id not yet computed.
  if (id == 0) id = ToId(suit, rank);
  return id;
}

void Card::Parse(int cardId) {
  // Id 27 gives suit number 26 / 13 = 2 and rank 26 % 13 + 1 = 1, an ace; ToId turns these back
  // into 1 + 2 * 13 = 27.
  id = cardId;
  suit = ToSuit(cardId);
  rank = ToRank(cardId);
}

std::string Card::ToString() const { return SuitChar() + std::to_string(rank); }

bool Card::IsInFoundation() const {
  return parent && klondikeGame && IsFoundationType(klondikeGame->ParentToType(parent));
}
bool Card::IsInWaste() const { return parent && klondikeGame && parent == &klondikeGame->waste; }
bool Card::IsInStock() const { return parent && klondikeGame && parent == &klondikeGame->stock; }
bool Card::IsInTableau() const {
  return parent && klondikeGame && IsTableauType(klondikeGame->ParentToType(parent));
}

ParentType Card::ParentType() const {
  return klondikeGame ? klondikeGame->ParentToType(parent) : ParentType::None;
}

// The -1 shields the callers below: they test the index before they touch parent.
int Card::IndexInParent() const { return parent ? parent->IndexOf(this) : -1; }

bool Card::IsBottomCard() const { return parent && !parent->Empty() && (*parent)[0] == this; }
bool Card::IsTopCard() const { return parent && parent->Top() == this; }

Card* Card::CardBelow() const {
  const int index = IndexInParent();
  return index > 0 ? (*parent)[index - 1] : nullptr;
}

Card* Card::AboveCard() const {
  const int index = IndexInParent();
  return index >= 0 && index + 1 < parent->Count() ? (*parent)[index + 1] : nullptr;
}

std::optional<std::vector<Card*>> Card::Above() const {
  const int index = IndexInParent();
  if (index < 0 || index + 1 >= parent->Count()) return std::nullopt;
  return std::vector<Card*>(parent->begin() + index + 1, parent->end());
}

std::vector<Card*> Card::SelfAndAbove() const {
  const int index = IndexInParent();
  if (index < 0) return {};
  return std::vector<Card*>(parent->begin() + index, parent->end());
}

std::vector<Card*> Card::CardAndBelow(int targetBelowCount) const {
  const int index = IndexInParent();
  if (index < 0) return {};
  // With the card at index 5 and a count of 2, first is 3 and the cards at 3, 4 and 5 are
  // returned, lowest first. A negative count gives the card alone, and a large one stops at the
  // pile's bottom.
  const int first = std::max(0, index - std::max(0, targetBelowCount));
  return std::vector<Card*>(parent->begin() + first, parent->begin() + index + 1);
}

CardStatus Card::CurrentStatus() const { return CardStatus{faceUp, ParentType(), IndexInParent()}; }

Card* Card::PreviousFoundationCard() const {
  if (rank < 2 || !klondikeGame) return nullptr;
  return klondikeGame->GetCard(ToId(suit, rank - 1));
}

Card* Card::NextFoundationCard() const {
  // Rank 14 would not fail in ToId but name another card: for suit number 0 it gives 14, the ace
  // of the next suit.
  if (rank > 12 || !klondikeGame) return nullptr;
  return klondikeGame->GetCard(ToId(suit, rank + 1));
}

// The returned pointer leads into this card's own cache, so it must not outlive the card.
const std::array<Card*, 2>* Card::FillTableauNeighbours(std::array<Card*, 2>& cache,
                                                        int otherRank) {
  if (!klondikeGame) return nullptr;
  const Suit first = IsRed() ? Suit::CLUBS : Suit::DIAMONDS;
  const Suit second = IsRed() ? Suit::SPADES : Suit::HEARTS;
  cache[0] = klondikeGame->GetCard(ToId(first, otherRank));
  cache[1] = klondikeGame->GetCard(ToId(second, otherRank));
  return &cache;
}

const std::array<Card*, 2>* Card::PreviousTableauOrderCards() {
  if (rank > 12) return nullptr;
  return FillTableauNeighbours(cachePreviousTableauOrderCards, rank + 1);
}

const std::array<Card*, 2>* Card::NextTableauOrderCards() {
  // For an ace, rank 0 would yield the id of the previous suit's king: 0 + 1 * 13 = 13.
  if (rank < 2) return nullptr;
  return FillTableauNeighbours(cacheNextTableauOrderCards, rank - 1);
}

bool Card::IsFoundationOrder(const Card* top, const Card& next) {
  if (!top) return next.rank == 1;
  return top->suit == next.suit && next.rank == top->rank + 1;
}

bool Card::IsTableauOrder(const Card* top, const Card& next) {
  if (!top) return next.rank == 13;
  // A black 7 goes on a red 8, since 8 == 7 + 1 and the colours differ.
  return top->rank == next.rank + 1 && top->IsRed() != next.IsRed();
}

void Card::MoveTo(Pile& newParent) {
  // The card leaves its old pile while parent still names it; after the next line that pile could
  // no longer be reached from here.
  if (parent) parent->Remove(this);
  parent = &newParent;
  newParent.Add(this);
}

void Card::MoveTo(Pile& newParent, int index) {
  if (parent) parent->Remove(this);
  parent = &newParent;
  // The index counts after the removal, which matters when the card moves within one pile:
  // whatever lay above it has already shifted down by one.
  newParent.Insert(index, this);
}

bool Card::MoveToFoundation() {
  Pile* target = klondikeGame ? klondikeGame->FindReceiveFoundation(*this) : nullptr;
  // With no receiving pile the card stays where it was and false is returned.
  if (!target) return false;
  MoveTo(*target);
  return true;
}

bool Card::MoveToTableau() {
  Pile* target = klondikeGame ? klondikeGame->FindReceiveTableau(*this) : nullptr;
  if (!target) return false;
  MoveTo(*target);
  return true;
}

// The source named by these six methods is not tested here; only the destination selects the
// search.
bool Card::TryFoundationToFoundation() { return MoveToFoundation(); }
bool Card::TryWasteToFoundation() { return MoveToFoundation(); }
bool Card::TryTableauToFoundation() { return MoveToFoundation(); }
bool Card::TryFoundationToTableau() { return MoveToTableau(); }
bool Card::TryWasteToTableau() { return MoveToTableau(); }
bool Card::TryTableauToTableau() { return MoveToTableau(); }

bool Card::CanTableauToFoundation() const {
  return klondikeGame && klondikeGame->FindReceiveFoundation(*this) != nullptr;
}

void Card::StockMoveToWaste() {
  // The card must belong to a board. Its face is set here because MoveTo changes only the pile.
  faceUp = true;
  MoveTo(klondikeGame->waste);
}

void Card::WasteMoveToStock() {
  faceUp = false;
  MoveTo(klondikeGame->stock);
}

}  // namespace Dev::Klondike
