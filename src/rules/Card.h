// A playing card as the rules see it: identity, face, the pile that holds it, and the
// order rules that decide which card may lie on which. The board owns every card and
// every pile; a card only points at its pile and its board. No view, no engine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "CardStatus.h"
#include "ParentType.h"
#include "Suit.h"

namespace Dev::Klondike {

class KlondikeGame;
class Pile;

class Card {
 public:
  int id = 0;  // 0 until computed
  Suit suit = Suit::CLUBS;
  int rank = 0;
  bool faceUp = false;
  Pile* parent = nullptr;
  KlondikeGame* klondikeGame = nullptr;
  // Reused by the two tableau-order neighbour queries: each call overwrites them.
  std::array<Card*, 2> cachePreviousTableauOrderCards{};
  std::array<Card*, 2> cacheNextTableauOrderCards{};

  static constexpr int ToId(Suit s, int r) { return r + static_cast<int>(s) * 13; }
  static constexpr int ToRank(int cardId) { return ((cardId - 1) % 13) + 1; }
  static constexpr Suit ToSuit(int cardId) { return static_cast<Suit>((cardId - 1) / 13); }
  static constexpr bool IsValidId(int cardId) { return cardId >= 1 && cardId <= 52; }

  int CardId();
  void Parse(int cardId);
  char SuitChar() const { return SuitLetter(suit); }
  std::string ToString() const;
  bool IsRed() const { return Dev::Klondike::IsRed(suit); }

  // Place queries.
  bool IsBack() const { return !faceUp; }
  bool IsInFoundation() const;
  bool IsInWaste() const;
  bool IsInStock() const;
  bool IsInTableau() const;
  int IndexInParent() const;
  bool IsBottomCard() const;
  bool IsTopCard() const;
  Card* CardBelow() const;
  Card* AboveCard() const;
  // None (not an empty list) when the card is on top.
  std::optional<std::vector<Card*>> Above() const;
  std::vector<Card*> SelfAndAbove() const;
  std::vector<Card*> CardAndBelow(int targetBelowCount) const;
  CardStatus CurrentStatus() const;

  // Neighbours by rank, looked up through the board.
  Card* PreviousFoundationCard() const;
  Card* NextFoundationCard() const;
  // The two cards this one may be laid on in a tableau; none for a king.
  const std::array<Card*, 2>* PreviousTableauOrderCards();
  // The two cards that may be laid on this one; none for an ace.
  const std::array<Card*, 2>* NextTableauOrderCards();

  // Order rules: top is none for an empty pile.
  static bool IsFoundationOrder(const Card* top, const Card& next);
  static bool IsTableauOrder(const Card* top, const Card& next);

  // Single-card moves: only this card, no turn of the card below, no record.
  void MoveTo(Pile& newParent);
  void MoveTo(Pile& newParent, int index);
  bool TryFoundationToFoundation();
  bool TryWasteToFoundation();
  bool TryTableauToFoundation();
  bool TryFoundationToTableau();
  bool TryWasteToTableau();
  bool TryTableauToTableau();
  bool CanTableauToFoundation() const;
  void StockMoveToWaste();
  void WasteMoveToStock();

  // The pile type of the card's pile; None when the pile is not one of its board's.
  // Declared last: inside the class, the name hides the enumeration.
  Dev::Klondike::ParentType ParentType() const;

 private:
  bool MoveToFoundation();
  bool MoveToTableau();
  const std::array<Card*, 2>* FillTableauNeighbours(std::array<Card*, 2>& cache, int otherRank);
};

}  // namespace Dev::Klondike
