/*
 * Ranks the candidates through a list of indices, filters out draws and recycles, picks the one to
 * show and derives the prompt from its records, leaving the candidates themselves untouched.
 */
#include "HintChoice.h"

#include <algorithm>
#include <numeric>

#include "ComparerCtfList.h"

namespace Dev::Klondike {

bool HintChoice::MovesACard(const Operation& candidate) {
  if (candidate.empty()) return false;
  const CardTransform& first = candidate.front();
  const bool draw = first.from.type == ParentType::Stock && first.to.type == ParentType::Waste;
  return !ComparerCtfList::IsWasteToStock(first) && !draw;
}

HintChoice HintChoice::Choose(const std::vector<Operation>& candidates, bool isAuto) {
  HintChoice choice;
  if (candidates.empty()) return choice;
  choice.sorted.resize(candidates.size());
  std::iota(choice.sorted.begin(), choice.sorted.end(), 0);
  const ComparerCtfList comparer;
  // Weights 12, 50 and 1, the last a draw, sort to indices 1, 0, 2; shiftList becomes 1, 0 and
  // candidate 1 is shown.
  std::stable_sort(choice.sorted.begin(), choice.sorted.end(), [&](int a, int b) {
    return comparer.Compare(candidates[static_cast<std::size_t>(a)],
                            candidates[static_cast<std::size_t>(b)]) < 0;
  });
  for (const int index : choice.sorted) {
    if (MovesACard(candidates[static_cast<std::size_t>(index)])) choice.shiftList.push_back(index);
  }
  // The early return for an empty list guarantees that sorted has a front element here.
  choice.shown =
      !isAuto && !choice.shiftList.empty() ? choice.shiftList.front() : choice.sorted.front();
  if (isAuto) return choice;
  // The prompt follows the records of the shown candidate; the last one sets it.
  const Operation& shown = candidates[static_cast<std::size_t>(*choice.shown)];
  for (const CardTransform& ctf : shown) {
    choice.promptArgs.clear();
    if (ComparerCtfList::IsWasteToStock(ctf)) {
      choice.promptKey = key_recycle;
    } else if (ctf.from.type == ParentType::Stock && ctf.to.type == ParentType::Waste) {
      choice.promptKey = key_draw;
    } else {
      const auto position =
          std::find(choice.shiftList.begin(), choice.shiftList.end(), *choice.shown);
      choice.promptKey = key_shift;
      // The first number counts from 1. A shown move is the front of shiftList, so with three
      // moves the arguments are 1 and 3.
      choice.promptArgs = {static_cast<int>(position - choice.shiftList.begin()) + 1,
                           static_cast<int>(choice.shiftList.size())};
    }
  }
  return choice;
}

}  // namespace Dev::Klondike
