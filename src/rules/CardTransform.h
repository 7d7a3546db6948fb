// One card movement record: which card, its status before and after, and a hint weight.
// Every change of the board is an ordered list of these (an operation); undo applies
// them backwards. Plain value type; no dependencies beyond the card status.
#pragma once

#include <string>
#include <vector>

#include "CardStatus.h"
#include "CardTransformType.h"

namespace Dev::Klondike {

class Card;

class CardTransform {
 public:
  int id = 0;
  CardStatus from;
  CardStatus to;
  int weight = 0;  // ranking weight set only by the hint search

  bool NeedFlip() const { return from.faceUp != to.faceUp; }
  // A change of index within one pile is not a move.
  bool NeedMove() const { return from.type != to.type; }

  // Record the card's id and status before a change, then its status after it.
  void From(const Card& card);
  void To(const Card& card);

  CardTransform& Reverse();
  // Same card and statuses, weight left at 0. Statuses are values here, so the copy
  // can be reversed without touching the original.
  CardTransform ShadowCopy() const;

  CardTransformType GetTransformType() const;
  std::string ToFileStr() const;

  static bool Same(const CardTransform& a, const CardTransform& b);
  // The first record that moves, else the first record; the list must not be empty.
  static const CardTransform& GetMainTransform(const std::vector<CardTransform>& list);
};

// An operation: the records of one player action in the order they were applied.
using Operation = std::vector<CardTransform>;

}  // namespace Dev::Klondike
