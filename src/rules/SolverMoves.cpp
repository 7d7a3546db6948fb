#include "SolverMoves.h"

#include <algorithm>

#include "ParentType.h"

namespace Dev::Klondike {

namespace {

// A card already up that the safe rule would send straight back never needs to come down.
bool SafeUp(const SolverState& s, int suit) {
  return s.SafeRank(suit * 13 + s.foundation[static_cast<std::size_t>(suit)]);
}

int FirstEmptyColumn(const SolverState& s) {
  for (int c = 0; c < kTableauCount; ++c) {
    if (s.length[c] == 0) return c;
  }
  return -1;
}

// The cards that could be the first card of a move now, as a bit set by card id.
uint64_t MovableCards(const SolverState& s, uint64_t reach) {
  uint64_t movable = 0;
  for (int i = 0; i < s.talonLength; ++i) {
    if ((reach >> i) & 1U) movable |= uint64_t{1} << s.talon[i];
  }
  for (int c = 0; c < kTableauCount; ++c) {
    for (int k = s.down[c]; k < s.length[c]; ++k) movable |= uint64_t{1} << s.column[c][k];
  }
  for (int suit = 0; suit < 4; ++suit) {
    const int rank = s.foundation[static_cast<std::size_t>(suit)];
    if (rank > 0) movable |= uint64_t{1} << (suit * 13 + rank);
  }
  return movable;
}

// The two cards that may lie on a card (none for an ace), as a bit set.
uint64_t ChildrenOf(int cardId) {
  const int rank = RankOf(cardId);
  if (rank == 1) return 0;
  const bool red = RedCard(cardId);
  const int a = red ? 0 : 1;  // clubs or diamonds
  const int b = red ? 3 : 2;  // spades or hearts
  return (uint64_t{1} << (a * 13 + rank - 1)) | (uint64_t{1} << (b * 13 + rank - 1));
}

// The other card of the same rank and colour.
int TwinOf(int cardId) {
  static constexpr std::array<int, 4> twin{3, 2, 1, 0};
  return twin[static_cast<std::size_t>(SuitOf(cardId))] * 13 + RankOf(cardId);
}

// The columns a card may be laid on, in column order: the ones whose top takes it, or
// the first empty column for a king. Reads the tops from a card -> column table rather
// than trying every column, as the search asks it for every movable card.
class ColumnTargets {
 public:
  explicit ColumnTargets(const SolverState& s) : firstEmpty(FirstEmptyColumn(s)) {
    topColumn.fill(-1);
    for (int c = 0; c < kTableauCount; ++c) {
      if (s.length[c] > 0) topColumn[s.column[c][s.length[c] - 1]] = static_cast<int8_t>(c);
    }
  }
  // Writes the columns into out and returns how many there are (0 to 2).
  int For(int cardId, std::array<int, 2>& out) const {
    const int rank = RankOf(cardId);
    if (rank == 13) {
      out[0] = firstEmpty;
      return firstEmpty >= 0 ? 1 : 0;
    }
    const bool red = RedCard(cardId);
    const int a = topColumn[static_cast<std::size_t>((red ? 0 : 1) * 13 + rank + 1)];
    const int b = topColumn[static_cast<std::size_t>((red ? 3 : 2) * 13 + rank + 1)];
    int n = 0;
    if (a >= 0) out[static_cast<std::size_t>(n++)] = a;
    if (b >= 0) out[static_cast<std::size_t>(n++)] = b;
    if (n == 2 && out[0] > out[1]) std::swap(out[0], out[1]);
    return n;
  }

 private:
  int firstEmpty;
  std::array<int8_t, 53> topColumn{};
};

uint64_t KingsThatCanFillAColumn(const SolverState& s, uint64_t movable) {
  uint64_t kings = 0;
  for (int suit = 0; suit < 4; ++suit) kings |= uint64_t{1} << (suit * 13 + 13);
  kings &= movable;
  // A king already at the bottom of a column gains nothing from another column.
  for (int c = 0; c < kTableauCount; ++c) {
    if (s.length[c] > 0 && s.down[c] == 0 && RankOf(s.column[c][0]) == 13) {
      kings &= ~(uint64_t{1} << s.column[c][0]);
    }
  }
  return kings;
}

}  // namespace

// Plays every move that can never lose a solution, recording each.
void SolverMoves::AutoMoves(SolverState& s, const SolverContext& context,
                            std::vector<SolverMove>& path) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (uint8_t c = 0; c < kTableauCount; ++c) {
      if (s.length[c] == 0) continue;
      const uint8_t top = static_cast<uint8_t>(s.length[c] - 1);
      if (!s.SafeToFoundation(s.column[c][top])) continue;
      const SolverAction action{SolverAction::Tableau, c, top, SolverAction::kToFoundation, 0};
      path.push_back(MoveOf(s, action));
      s.Apply(action);
      moved = true;
    }
    // In draw 1 taking a card out of the talon leaves every other card reachable; in
    // draw 3 it shifts which cards the later passes reach, so it is searched instead.
    // A talon card holds nothing while it waits, and from its foundation it can come
    // down onto the same tops, so it goes up as soon as it fits: only the card it covers
    // there could be needed below meanwhile, and one the safe rule would send up never is.
    if (context.draw != 1) continue;
    for (uint8_t i = 0; i < s.talonLength; ++i) {
      const int card = s.talon[i];
      if (!s.FitsFoundation(card) || (RankOf(card) > 1 && !SafeUp(s, SuitOf(card)))) continue;
      const SolverAction action{SolverAction::Talon, i, 0, SolverAction::kToFoundation, 0};
      path.push_back(MoveOf(s, action));
      s.Apply(action);
      moved = true;
      break;
    }
  }
}

void SolverMoves::AutoMovesAfter(SolverState& s, const SolverAction& action,
                                 const SolverContext& context, std::vector<SolverMove>& path) {
  // A card brought down was not safe where it was, and the foundations it leaves only
  // make other cards less safe; a run laid on a column tops it with a card that was a
  // top before.
  if (action.source == SolverAction::Foundation) return;
  if (action.to != SolverAction::kToFoundation) {
    const int c = action.source == SolverAction::Tableau ? action.from : action.to;
    if (s.length[c] == 0 || !s.SafeToFoundation(s.column[c][s.length[c] - 1])) return;
  }
  AutoMoves(s, context, path);
}

// All moves of the position, the most promising first: cards up, cards turned face up,
// talon cards into play, then column-emptying moves, split runs and cards brought down.
// With dominance on, moves are left out that some other order of the same moves always
// matches: a card is laid on a column, brought down from a foundation or a run split
// off only when what makes it worth doing can follow at once (for a card brought down,
// that may be the card beneath it coming down too), and a column is emptied only when a
// king can move into it.
int SolverMoves::Generate(const SolverState& s, const SolverContext& context, bool dominance,
                          SolverMoves::List& out) {
  int n = 0;
  auto add = [&](uint8_t source, int from, int index, int to, int order) {
    out[static_cast<std::size_t>(n++)] =
        SolverAction{source, static_cast<uint8_t>(from), static_cast<uint8_t>(index),
                     static_cast<uint8_t>(to), static_cast<int16_t>(order)};
  };
  const ColumnTargets targets(s);
  std::array<int, 2> to{};
  const uint64_t reach = s.ReachableTalon(context);
  const uint64_t movable = dominance ? MovableCards(s, reach) : ~uint64_t{0};
  auto worthLaying = [&](int cardId) { return !dominance || (ChildrenOf(cardId) & movable) != 0; };
  // In draw 1 a talon card can wait in the talon until the very move that puts a card of
  // the columns or the foundations on it, together with any talon cards in between.
  uint64_t inTalon = 0;
  for (int i = 0; i < s.talonLength; ++i) inTalon |= uint64_t{1} << s.talon[i];
  const uint64_t outside = movable & ~inTalon;
  std::array<int8_t, 53> holds{};  // 0 unknown, 1 yes, -1 no
  auto holdsOutsideCard = [&](auto&& self, int cardId) -> bool {
    int8_t& known = holds[static_cast<std::size_t>(cardId)];
    if (known != 0) return known > 0;
    const uint64_t children = ChildrenOf(cardId);
    bool result = (children & outside) != 0;
    for (uint64_t rest = children & inTalon; !result && rest != 0; rest &= rest - 1) {
      result = self(self, __builtin_ctzll(rest));
    }
    known = result ? 1 : -1;
    return result;
  };

  for (int c = 0; c < kTableauCount; ++c) {
    if (s.length[c] == 0) continue;
    const int top = s.length[c] - 1;
    if (!s.FitsFoundation(s.column[c][top])) continue;
    const bool turns = top == s.down[c] && s.down[c] > 0;
    add(SolverAction::Tableau, c, top, SolverAction::kToFoundation, turns ? 1100 : 1000);
  }

  // In draw 3 a card laid from the talon also changes which cards later passes reach.
  const bool layFreely = context.draw == 3;
  for (int i = 0; i < s.talonLength; ++i) {
    if (!((reach >> i) & 1U)) continue;
    const int card = s.talon[i];
    // In draw 3 the waste top costs no draws and keeps the passes as they are.
    const int near = context.draw == 3 && i + 1 == s.wasteLength ? 50 : 0;
    if (s.FitsFoundation(card))
      add(SolverAction::Talon, i, 0, SolverAction::kToFoundation, 900 + near);
    if (!layFreely && dominance && !holdsOutsideCard(holdsOutsideCard, card)) continue;
    const int n = targets.For(card, to);
    for (int t = 0; t < n; ++t)
      add(SolverAction::Talon, i, 0, to[static_cast<std::size_t>(t)], 500 + near);
  }

  const bool kingWaiting = !dominance || KingsThatCanFillAColumn(s, movable) != 0;
  for (int c = 0; c < kTableauCount; ++c) {
    for (int k = s.down[c]; k < s.length[c]; ++k) {
      const int base = s.column[c][k];
      // Most cards have nowhere to go: that is the cheapest test, so it comes first.
      const int n = targets.For(base, to);
      if (n == 0) continue;
      // A king at the bottom of a column already stands where an empty column would put it.
      if (k == 0 && RankOf(base) == 13) continue;
      int order = 0;
      if (k > s.down[c]) {
        const int exposed = s.column[c][k - 1];
        const bool up = s.FitsFoundation(exposed);
        // A split run only pays when the card it uncovers goes up or takes the other
        // card of the moved card's rank and colour.
        if (dominance && TableauOrder(exposed, base) && !up && !((movable >> TwinOf(base)) & 1U)) {
          continue;
        }
        order = up ? 600 : 100;
      } else if (s.down[c] > 0) {
        order = 700 + 10 * s.down[c];
      } else {
        if (!kingWaiting) continue;
        order = 300;
      }
      for (int t = 0; t < n; ++t) {
        const int target = to[static_cast<std::size_t>(t)];
        if (target != c) add(SolverAction::Tableau, c, k, target, order);
      }
    }
  }

  // A card may also come down only so that the one beneath it can follow: that one then
  // tops the foundation, and it is worth it if it is not safe there and has a column to go to.
  auto freesTheOneBeneath = [&](int card) {
    return RankOf(card) >= 3 && !s.SafeRank(card - 1) && targets.For(card - 1, to) > 0;
  };
  for (int suit = 0; suit < 4; ++suit) {
    if (s.foundation[static_cast<std::size_t>(suit)] == 0 || SafeUp(s, suit)) continue;
    const int card = suit * 13 + s.foundation[static_cast<std::size_t>(suit)];
    if (!worthLaying(card) && !freesTheOneBeneath(card)) continue;
    const int n = targets.For(card, to);
    for (int t = 0; t < n; ++t)
      add(SolverAction::Foundation, suit, 0, to[static_cast<std::size_t>(t)], 50);
  }

  // Insertion sort, highest order first; equal orders keep their generation order.
  for (int i = 1; i < n; ++i) {
    const SolverAction moving = out[static_cast<std::size_t>(i)];
    int j = i - 1;
    while (j >= 0 && out[static_cast<std::size_t>(j)].order < moving.order) {
      out[static_cast<std::size_t>(j + 1)] = out[static_cast<std::size_t>(j)];
      --j;
    }
    out[static_cast<std::size_t>(j + 1)] = moving;
  }
  return n;
}

// The action of a position that plays the move.
bool SolverMoves::FindAction(const SolverState& s, const SolverMove& move, SolverAction& action) {
  action = SolverAction{SolverAction::Talon, 0, 0, SolverAction::kToFoundation, 0};
  bool found = false;
  for (int i = 0; i < s.talonLength && !found; ++i) {
    if (s.talon[i] == move.cardId) {
      action.source = SolverAction::Talon;
      action.from = static_cast<uint8_t>(i);
      found = true;
    }
  }
  for (int c = 0; c < kTableauCount && !found; ++c) {
    for (int k = s.down[c]; k < s.length[c] && !found; ++k) {
      if (s.column[c][k] != move.cardId) continue;
      action.source = SolverAction::Tableau;
      action.from = static_cast<uint8_t>(c);
      action.index = static_cast<uint8_t>(k);
      found = true;
    }
  }
  const int suit = SuitOf(move.cardId);
  if (!found && s.foundation[static_cast<std::size_t>(suit)] == RankOf(move.cardId)) {
    action.source = SolverAction::Foundation;
    action.from = static_cast<uint8_t>(suit);
    found = true;
  }
  if (!found || move.toFoundation) return found;
  for (int c = 0; c < kTableauCount; ++c) {
    const bool empty = s.length[c] == 0;
    if (move.ontoCardId == 0 ? empty : !empty && s.column[c][s.length[c] - 1] == move.ontoCardId) {
      action.to = static_cast<uint8_t>(c);
      return true;
    }
  }
  return false;
}

}  // namespace Dev::Klondike
