// A proof that a position is lost without searching it: a set of column cards none of
// which can ever leave its place, because some lower card of its suit lies beneath it or
// beneath another card of the set, and neither card it could move onto can ever be the top
// of a column while the set stays (for a king: no column can ever be emptied). Works on the
// solver's compact position (SolverState) only; standard library only, no threads.
#pragma once

#include <cstdint>

#include "SolverState.h"

namespace Dev::Klondike {

class SolverDeadlock {
 public:
  // The cards of the largest such set, as a bit set by card id; 0 when there is none.
  // Aces never belong to it: an ace can always go up once it is uncovered. A king does
  // only while every column holds a card of the set, so that none can be emptied.
  static uint64_t StuckCards(const SolverState& s);

  // The search checks its start only: play makes the set larger only when a card goes up
  // from a column (cards are only ever turned face up, and only kings come to lie on an
  // empty column), and on the lost deals tried, checking after such moves cut nothing.
  static bool Lost(const SolverState& s) { return StuckCards(s) != 0; }
};

}  // namespace Dev::Klondike
