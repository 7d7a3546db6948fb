#include "SolverDeadlock.h"

#include <array>

#include "ParentType.h"

namespace Dev::Klondike {

namespace {

// Where each card lies in the columns: column + 1 (0: not in a column) and its index.
struct ColumnPlaces {
  std::array<int8_t, 53> column{};
  std::array<int8_t, 53> index{};

  explicit ColumnPlaces(const SolverState& s) {
    for (int c = 0; c < kTableauCount; ++c) {
      for (int i = 0; i < s.length[c]; ++i) {
        column[s.column[c][i]] = static_cast<int8_t>(c + 1);
        index[s.column[c][i]] = static_cast<int8_t>(i);
      }
    }
  }
  bool Beneath(int lower, int upper) const {
    return column[static_cast<std::size_t>(lower)] != 0 &&
           column[static_cast<std::size_t>(lower)] == column[static_cast<std::size_t>(upper)] &&
           index[static_cast<std::size_t>(lower)] < index[static_cast<std::size_t>(upper)];
  }
};

// The cards that might never move: the face-down ones and the lowest face-up card of
// each column (the cards above it can always be carried off with it or split off). Aces
// always go up once uncovered.
uint64_t Candidates(const SolverState& s) {
  uint64_t cards = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    const int last = s.length[c] > s.down[c] ? s.down[c] : s.length[c] - 1;
    for (int i = 0; i <= last; ++i) {
      const int card = s.column[c][i];
      if (RankOf(card) != 1) cards |= uint64_t{1} << card;
    }
  }
  return cards;
}

// Whether every column holds a card of the set: then no column is ever emptied while
// the set stays, and no king can move into one.
bool NoColumnEmpties(const SolverState& s, uint64_t set) {
  for (int c = 0; c < kTableauCount; ++c) {
    bool held = false;
    for (int i = 0; i < s.length[c] && !held; ++i) held = ((set >> s.column[c][i]) & 1U) != 0;
    if (!held) return false;
  }
  return true;
}

// The cards lying beneath some card of the set: they are never uncovered.
uint64_t CoveredBy(const SolverState& s, uint64_t set) {
  uint64_t covered = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    int highest = -1;
    for (int i = 0; i < s.length[c]; ++i) {
      if ((set >> s.column[c][i]) & 1U) highest = i;
    }
    for (int i = 0; i < highest; ++i) covered |= uint64_t{1} << s.column[c][i];
  }
  return covered;
}

// What the set shuts while it stays: the cards beneath its cards, and whether any
// column can become empty.
struct Shut {
  uint64_t covered = 0;
  bool noEmptyColumn = false;
};

// Whether a card can never lie at the top of a column while the set stays, so that
// nothing is laid on it: it lies beneath `card` (which stays) or beneath a card of the
// set; or it lies outside the columns and both cards it could be laid on are such cards
// themselves, or it is a king and no column can become empty. A card comes into a column
// only onto one of those two, when that one is a top, or a king into an empty column, so
// it never does; ranks rise along the chain, which ends.
bool NeverATop(const ColumnPlaces& places, int card, int target, const Shut& shut) {
  if (places.Beneath(target, card) || ((shut.covered >> target) & 1U) != 0) return true;
  if (places.column[static_cast<std::size_t>(target)] != 0) return false;
  if (RankOf(target) == 13) return shut.noEmptyColumn;
  const bool red = RedCard(target);
  for (const int suit : {red ? 0 : 1, red ? 3 : 2}) {
    if (!NeverATop(places, card, suit * 13 + RankOf(target) + 1, shut)) return false;
  }
  return true;
}

// Whether the card keeps its place while the set does: it cannot go up, since a lower
// card of its suit is held, and neither card it could lie on is ever a top (for a king:
// no column can become empty).
bool Held(const SolverState& s, const ColumnPlaces& places, int card, uint64_t set,
          const Shut& shut) {
  const int suit = SuitOf(card);
  const int rank = RankOf(card);
  bool upBlocked = false;
  for (int r = s.foundation[static_cast<std::size_t>(suit)] + 1; r < rank && !upBlocked; ++r) {
    const int lower = suit * 13 + r;
    upBlocked = places.Beneath(lower, card) || ((set | shut.covered) >> lower & 1U) != 0;
  }
  if (!upBlocked) return false;
  if (rank == 13) return shut.noEmptyColumn;
  const bool red = RedCard(card);
  for (const int parentSuit : {red ? 0 : 1, red ? 3 : 2}) {
    if (!NeverATop(places, card, parentSuit * 13 + rank + 1, shut)) return false;
  }
  return true;
}

}  // namespace

// The largest set that holds itself in place: start from every candidate and drop the
// cards that could move while the rest stay, until none drops. If some card of what is
// left moved, the first to move would have needed a card that the others still held, or
// an empty column while each column still held one of them.
uint64_t SolverDeadlock::StuckCards(const SolverState& s) {
  const ColumnPlaces places(s);
  uint64_t set = Candidates(s);
  bool dropped = true;
  while (dropped && set != 0) {
    dropped = false;
    const Shut shut{CoveredBy(s, set), NoColumnEmpties(s, set)};
    for (uint64_t rest = set; rest != 0; rest &= rest - 1) {
      const int card = __builtin_ctzll(rest);
      if (Held(s, places, card, set, shut)) continue;
      set &= ~(uint64_t{1} << card);
      dropped = true;
    }
  }
  return set;
}

}  // namespace Dev::Klondike
