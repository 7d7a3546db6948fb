// Ranks the hint search's candidate operations by the weight of each one's first record:
// moves to the foundations from the leftmost columns first, draws and recycles last, and
// a step of the stored plan above everything. Stateless; used by the hint choice.
#pragma once

#include "CardTransform.h"
#include "ParentType.h"

namespace Dev::Klondike {

class ComparerCtfList {
 public:
  // -1 when x ranks before y (greater weight), 1 when after, 0 when equal.
  int Compare(const Operation& x, const Operation& y) const;
  // The table weight of the record plus its own weight; an empty operation weighs 0.
  static int ComputeWeight(const Operation& operation);
  static int ComputeWeight(const CardTransform& ctf);
  // 14 - type for a tableau type, else 0.
  static int ComputeWeight(ParentType type);
  static bool IsWasteToStock(const CardTransform& ctf) { return ctf.to.type == ParentType::Stock; }
  static bool IsStockToWaste(const CardTransform& ctf) { return ctf.to.type == ParentType::Waste; }
  static bool IsFoundationToTableau(const CardTransform& ctf) {
    return IsFoundationType(ctf.from.type) && IsTableauType(ctf.to.type);
  }
};

}  // namespace Dev::Klondike
