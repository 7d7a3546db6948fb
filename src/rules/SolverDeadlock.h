// A proof that a position is lost without searching it: a set of column cards none of
// which can ever leave its place, because every card each one could move onto, and some
// lower card of its suit, lies beneath it or beneath another card of the set. Works on the
// solver's compact position (SolverState) only; standard library only, no threads.
#pragma once

#include <cstdint>

#include "SolverState.h"

namespace Dev::Klondike {

class SolverDeadlock {
 public:
  // The cards of the largest such set, as a bit set by card id; 0 when there is none.
  // Aces and kings never belong to it: an ace can always go up once it is uncovered,
  // and a king may find an empty column.
  static uint64_t StuckCards(const SolverState& s);

  // Play never makes the set larger (cards are only ever turned face up, and only kings
  // come to lie on an empty column), so a position whose set is empty has descendants
  // whose sets are empty too: checking the start of a search is enough.
  static bool Lost(const SolverState& s) { return StuckCards(s) != 0; }
};

}  // namespace Dev::Klondike
