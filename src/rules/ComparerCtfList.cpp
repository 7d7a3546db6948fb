/*
 * Reduces an operation to one number, a base chosen from the piles its first record leaves and
 * enters plus that record's own weight, and puts the greater number first.
 */
#include "ComparerCtfList.h"

namespace Dev::Klondike {

int ComparerCtfList::Compare(const Operation& x, const Operation& y) const {
  const int wx = ComputeWeight(x);
  const int wy = ComputeWeight(y);
  if (wx > wy) return -1;
  return wx < wy ? 1 : 0;
}

int ComparerCtfList::ComputeWeight(const Operation& operation) {
  return operation.empty() ? 0 : ComputeWeight(operation.front());
}

int ComparerCtfList::ComputeWeight(const CardTransform& ctf) {
  const int from = static_cast<int>(ctf.from.type);
  int table = 2;  // a foundation-to-tableau step of the plan
  if (IsWasteToStock(ctf)) {
    table = 0;
  } else if (IsStockToWaste(ctf)) {
    table = 1;
  } else if (IsTableauType(ctf.from.type) && IsFoundationType(ctf.to.type)) {
    // A smaller type number gives a greater weight. For the same source column a foundation move
    // outweighs a tableau move by 10, since the bases are 56 and 46.
    table = 56 - from;
  } else if (IsTableauType(ctf.from.type) && IsTableauType(ctf.to.type)) {
    table = 46 - from;
  } else if (ctf.from.type == ParentType::Waste &&
             (IsFoundationType(ctf.to.type) || IsTableauType(ctf.to.type))) {
    table = 12;
  }
  return table + ctf.weight;
}

int ComparerCtfList::ComputeWeight(ParentType type) {
  return IsTableauType(type) ? 14 - static_cast<int>(type) : 0;
}

}  // namespace Dev::Klondike
