/*
 * A transform holds two snapshots of one card, taken around a move: From has to run before the
 * card moves and To afterwards, as both read its current place. The kind of move is then derived
 * from the two pile types alone, and swapping the snapshots describes the way back.
 */
#include "CardTransform.h"

#include <utility>

#include "Card.h"

namespace Dev::Klondike {

void CardTransform::From(const Card& card) {
  // Copies the stored id without computing it, so Parse or CardId must have set it before.
  id = card.id;
  from = card.CurrentStatus();
}

void CardTransform::To(const Card& card) { to = card.CurrentStatus(); }

CardTransform& CardTransform::Reverse() {
  // Changes this object in place; take a ShadowCopy first if the forward move is still needed.
  std::swap(from, to);
  return *this;
}

CardTransform CardTransform::ShadowCopy() const {
  CardTransform copy;
  copy.id = id;
  copy.from = from;
  copy.to = to;
  return copy;
}

CardTransformType CardTransform::GetTransformType() const {
  const ParentType f = from.type;
  const ParentType t = to.type;
  if (f == ParentType::Stock) {
    return t == ParentType::Waste ? CardTransformType::stock_to_waste
                                  : CardTransformType::stock_to_foundation;
  }
  if (f == ParentType::Waste) {
    if (t == ParentType::Stock) return CardTransformType::waste_to_stock;
    if (IsFoundationType(t)) return CardTransformType::waste_to_foundation;
    if (IsTableauType(t)) return CardTransformType::waste_to_tableau;
    return CardTransformType::empty;
  }
  if (IsTableauType(f)) {
    if (IsTableauType(t)) return CardTransformType::tableau_to_tableau;
    if (IsFoundationType(t)) return CardTransformType::tableau_to_foundation;
    return CardTransformType::empty;
  }
  if (IsFoundationType(f)) {
    if (IsTableauType(t)) return CardTransformType::foundation_to_tableau;
    if (IsFoundationType(t)) return CardTransformType::foundation_to_foundation;
  }
  return CardTransformType::empty;
}

std::string CardTransform::ToFileStr() const {
  // A face-up card in pile number 2 at index 3 is written as "123".
  return std::to_string(id) + "," + from.ToFileStr() + "," + to.ToFileStr();
}

bool CardTransform::Same(const CardTransform& a, const CardTransform& b) {
  return a.id == b.id && CardStatus::Same(a.from, b.from) && CardStatus::Same(a.to, b.to);
}

const CardTransform& CardTransform::GetMainTransform(const std::vector<CardTransform>& list) {
  for (const CardTransform& ctf : list) {
    if (ctf.NeedMove()) return ctf;
  }
  // When no entry needs a move, the first one stands in, so the list must not be empty. The result
  // refers into the list and lives no longer than it.
  return list.front();
}

}  // namespace Dev::Klondike
