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
  // Of a move searched with the one that follows it, only the second can make one.
  if (action.follow != 0) return AutoMovesAfter(s, action.Then(), context, path);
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

namespace {

// Second moves of an action, as its step stores them (above the card and the card it
// goes onto): the card the first move uncovers goes up, the twin of the moved card goes
// onto the card uncovered, a card of the next rank down (of the colour's first or second
// suit) goes onto the moved card, or a king goes into the column the first move empties.
enum Follow : uint8_t {
  kUncoveredUp = 2,
  kTwinOntoUncovered = 3,
  kChildOntoMoved = 4,  // + 1 for the spades or hearts
  kKingIntoEmptied = 8  // + the king's suit
};

// Where a card that could start a move lies: in reach in the talon, face up in a column,
// or on top of its foundation.
struct Place {
  uint8_t source = kNowhere;
  uint8_t from = 0;
  uint8_t index = 0;
  static constexpr uint8_t kNowhere = 255;
};

// All moves of one position, the most promising first: cards up, cards turned face up,
// talon cards into play, then column-emptying moves, split runs and cards brought down.
// With dominance on, moves are left out that some other order of the same moves always
// matches. A card laid on a column or brought down from a foundation, a run split off,
// or a column emptied changes nothing a later move can use but the card it lays or
// uncovers, or the empty column: a card to lay on it, the uncovered card to go up or take
// the twin of the moved card, a king. Such a move can wait in any solution until the
// move that uses it, so it is made only when that move can follow at once, and with
// pairs on only together with it: the positions where it waits are never met. A card
// brought down may also wait for the card beneath it to come down too (it is then made
// on its own); in draw 3 a talon card laid on a column also changes which cards the later
// passes reach, so it is searched on its own.
class Generator {
 public:
  Generator(const SolverState& s, const SolverContext& context, bool dominance, bool pairs,
            SolverMoves::List& out)
      : s(s),
        context(context),
        dominance(dominance),
        pairs(pairs && dominance),
        out(out),
        targets(s) {
    reach = s.ReachableTalon(context);
    FindPlaces();
    kingsWaiting = KingsThatCanFillAColumn(s, movable);
  }

  int Run() {
    Ups();
    Talon();
    Columns();
    FoundationDowns();
    Sort();
    return n;
  }

 private:
  const SolverState& s;
  const SolverContext& context;
  bool dominance;
  bool pairs;
  SolverMoves::List& out;
  int n = 0;
  ColumnTargets targets;
  std::array<int, 2> to{};
  uint64_t reach = 0;
  std::array<Place, 53> places{};
  uint64_t movable = 0;  // the cards that could be the first card of a move now
  uint64_t inTalon = 0;
  uint64_t kingsWaiting = 0;       // kings that could fill an empty column
  std::array<int8_t, 53> holds{};  // 0 unknown, 1 yes, -1 no

  void FindPlaces() {
    for (int i = 0; i < s.talonLength; ++i) {
      inTalon |= uint64_t{1} << s.talon[i];
      if ((reach >> i) & 1U) Note(s.talon[i], SolverAction::Talon, i, 0);
    }
    for (int c = 0; c < kTableauCount; ++c) {
      for (int k = s.down[c]; k < s.length[c]; ++k)
        Note(s.column[c][k], SolverAction::Tableau, c, k);
    }
    for (int suit = 0; suit < 4; ++suit) {
      const int rank = s.foundation[static_cast<std::size_t>(suit)];
      if (rank > 0) Note(suit * 13 + rank, SolverAction::Foundation, suit, 0);
    }
    if (!dominance) movable = ~uint64_t{0};
  }
  void Note(int cardId, uint8_t source, int from, int index) {
    places[static_cast<std::size_t>(cardId)] = {source, static_cast<uint8_t>(from),
                                                static_cast<uint8_t>(index)};
    movable |= uint64_t{1} << cardId;
  }

  SolverAction& Add(uint8_t source, int from, int index, int target, int order) {
    SolverAction& action = out[static_cast<std::size_t>(n++)];
    action = SolverAction{source, static_cast<uint8_t>(from), static_cast<uint8_t>(index),
                          static_cast<uint8_t>(target), static_cast<int16_t>(order)};
    return action;
  }
  // The first move and, after it, the card of a place going to target.
  void AddFollowed(const SolverAction& first, int follow, const Place& second, int target) {
    SolverAction& action = Add(first.source, first.from, first.index, first.to, first.order);
    action.follow = static_cast<uint8_t>(follow);
    action.thenSource = second.source;
    action.thenFrom = second.from;
    // A talon card taken out first shifts the ones after it.
    if (first.source == SolverAction::Talon && second.source == SolverAction::Talon &&
        second.from > first.from) {
      action.thenFrom -= 1;
    }
    action.thenIndex = second.index;
    action.thenTo = static_cast<uint8_t>(target);
  }

  // In draw 1 a talon card can wait in the talon until the very move that puts a card of
  // the columns or the foundations on it, together with any talon cards in between.
  bool HoldsOutsideCard(int cardId) {
    int8_t& known = holds[static_cast<std::size_t>(cardId)];
    if (known != 0) return known > 0;
    const uint64_t children = ChildrenOf(cardId);
    bool result = (children & movable & ~inTalon) != 0;
    for (uint64_t rest = children & inTalon; !result && rest != 0; rest &= rest - 1) {
      result = HoldsOutsideCard(__builtin_ctzll(rest));
    }
    known = result ? 1 : -1;
    return result;
  }
  bool WorthLaying(int cardId) const { return (ChildrenOf(cardId) & movable) != 0; }
  // A foundation card worth bringing down: something can follow onto it, or the card
  // beneath it can come down after it (not safe there and with a column to go to).
  bool WorthBringingDown(int suit) {
    const int card = suit * 13 + s.foundation[static_cast<std::size_t>(suit)];
    return !SafeUp(s, suit) && (WorthLaying(card) || FreesTheOneBeneath(card));
  }
  bool FreesTheOneBeneath(int card) const {
    std::array<int, 2> columns{};
    return RankOf(card) >= 3 && !s.SafeRank(card - 1) && targets.For(card - 1, columns) > 0;
  }

  // Whether the card of a place may follow onto a card just laid in column target: a
  // move that is itself worth making there.
  bool CanFollow(int cardId, int target) {
    const Place& place = places[static_cast<std::size_t>(cardId)];
    switch (place.source) {
      case SolverAction::Talon:
        return context.draw == 3 || HoldsOutsideCard(cardId);
      case SolverAction::Tableau:
        return place.from != target && RunWorthMoving(place.from, place.index);
      case SolverAction::Foundation:
        return WorthBringingDown(place.from);
      default:
        return false;
    }
  }
  // Lays first, then each card of the next rank down that can follow onto the card laid.
  void AddWithChildren(const SolverAction& first, int cardId) {
    const uint64_t children = ChildrenOf(cardId) & movable;
    for (uint64_t rest = children; rest != 0; rest &= rest - 1) {
      const int child = __builtin_ctzll(rest);
      if (!CanFollow(child, first.to)) continue;
      AddFollowed(first, kChildOntoMoved + (SuitOf(child) >= 2 ? 1 : 0),
                  places[static_cast<std::size_t>(child)], first.to);
    }
  }

  void Ups() {
    for (int c = 0; c < kTableauCount; ++c) {
      if (s.length[c] == 0) continue;
      const int top = s.length[c] - 1;
      if (!s.FitsFoundation(s.column[c][top])) continue;
      const bool turns = top == s.down[c] && s.down[c] > 0;
      Add(SolverAction::Tableau, c, top, SolverAction::kToFoundation, turns ? 1100 : 1000);
    }
  }

  void Talon() {
    // In draw 3 a card laid from the talon also changes which cards later passes reach.
    const bool followed = pairs && context.draw == 1;
    const bool waits = dominance && context.draw == 1;
    for (int i = 0; i < s.talonLength; ++i) {
      if (!((reach >> i) & 1U)) continue;
      const int card = s.talon[i];
      // In draw 3 the waste top costs no draws and keeps the passes as they are.
      const int near = context.draw == 3 && i + 1 == s.wasteLength ? 50 : 0;
      if (s.FitsFoundation(card))
        Add(SolverAction::Talon, i, 0, SolverAction::kToFoundation, 900 + near);
      if (waits && !followed && !HoldsOutsideCard(card)) continue;
      const int count = targets.For(card, to);
      const std::array<int, 2> columns = to;
      for (int t = 0; t < count; ++t) {
        const int target = columns[static_cast<std::size_t>(t)];
        if (!followed) {
          Add(SolverAction::Talon, i, 0, target, 500 + near);
          continue;
        }
        const SolverAction first{SolverAction::Talon, static_cast<uint8_t>(i), 0,
                                 static_cast<uint8_t>(target), static_cast<int16_t>(500)};
        AddWithChildren(first, card);
      }
    }
  }

  // Whether moving the run from column c, card k, can be worth it on its own terms:
  // not a king already at the bottom of a column, not a split that uncovers a card
  // with no use (neither going up nor taking the twin), not emptying a column no king
  // can fill.
  bool RunWorthMoving(int c, int k) {
    const int base = s.column[c][k];
    if (k == 0 && RankOf(base) == 13) return false;
    if (!dominance) return true;
    if (k > s.down[c]) {
      const int exposed = s.column[c][k - 1];
      return !TableauOrder(exposed, base) || s.FitsFoundation(exposed) ||
             ((movable >> TwinOf(base)) & 1U) != 0;
    }
    return s.down[c] > 0 || kingsWaiting != 0;
  }

  void Columns() {
    for (int c = 0; c < kTableauCount; ++c) {
      for (int k = s.down[c]; k < s.length[c]; ++k) {
        // Most cards have nowhere to go: that is the cheapest test, so it comes first.
        const int count = targets.For(s.column[c][k], to);
        if (count == 0 || !RunWorthMoving(c, k)) continue;
        const std::array<int, 2> columns = to;
        for (int t = 0; t < count; ++t) {
          const int target = columns[static_cast<std::size_t>(t)];
          if (target != c) AddRun(c, k, target);
        }
      }
    }
  }
  void AddRun(int c, int k, int target) {
    const int base = s.column[c][k];
    const bool split = k > s.down[c];
    const int exposed = split ? s.column[c][k - 1] : 0;
    const bool up = split && s.FitsFoundation(exposed);
    const int order = !split ? (s.down[c] > 0 ? 700 + 10 * s.down[c] : 300) : up ? 600 : 100;
    const SolverAction first{SolverAction::Tableau, static_cast<uint8_t>(c),
                             static_cast<uint8_t>(k), static_cast<uint8_t>(target),
                             static_cast<int16_t>(order)};
    if (!pairs || (split && !TableauOrder(exposed, base)) || (!split && s.down[c] > 0)) {
      out[static_cast<std::size_t>(n++)] = first;
    } else if (split) {
      if (up)
        AddFollowed(first, kUncoveredUp,
                    Place{SolverAction::Tableau, first.from, static_cast<uint8_t>(k - 1)},
                    SolverAction::kToFoundation);
      const int twin = TwinOf(base);
      if (((movable >> twin) & 1U) != 0 && CanFollow(twin, c))
        AddFollowed(first, kTwinOntoUncovered, places[static_cast<std::size_t>(twin)], c);
    } else {
      AddKings(first);
    }
  }
  // Empties column first.from, then each king that can fill it moves in.
  void AddKings(const SolverAction& first) {
    for (uint64_t rest = kingsWaiting; rest != 0; rest &= rest - 1) {
      const int king = __builtin_ctzll(rest);
      // A king among the cards moved is no longer where it was: CanFollow leaves it out.
      if (!CanFollow(king, first.from)) continue;
      AddFollowed(first, kKingIntoEmptied + SuitOf(king), places[static_cast<std::size_t>(king)],
                  first.from);
    }
  }

  void FoundationDowns() {
    for (int suit = 0; suit < 4; ++suit) {
      if (s.foundation[static_cast<std::size_t>(suit)] == 0 || SafeUp(s, suit)) continue;
      const int card = suit * 13 + s.foundation[static_cast<std::size_t>(suit)];
      const bool frees = dominance && FreesTheOneBeneath(card);
      if (dominance && !frees && !WorthLaying(card)) continue;
      const bool alone = !pairs || frees;
      const int count = targets.For(card, to);
      const std::array<int, 2> columns = to;
      for (int t = 0; t < count; ++t) {
        const int target = columns[static_cast<std::size_t>(t)];
        const SolverAction first{SolverAction::Foundation, static_cast<uint8_t>(suit), 0,
                                 static_cast<uint8_t>(target), static_cast<int16_t>(50)};
        if (alone) {
          out[static_cast<std::size_t>(n++)] = first;
        } else {
          AddWithChildren(first, card);
        }
      }
    }
  }

  // Insertion sort, highest order first; equal orders keep their generation order.
  void Sort() {
    for (int i = 1; i < n; ++i) {
      const SolverAction moving = out[static_cast<std::size_t>(i)];
      int j = i - 1;
      while (j >= 0 && out[static_cast<std::size_t>(j)].order < moving.order) {
        out[static_cast<std::size_t>(j + 1)] = out[static_cast<std::size_t>(j)];
        --j;
      }
      out[static_cast<std::size_t>(j + 1)] = moving;
    }
  }
};

// The second move of a stored step, played after its first move (action, in s).
SolverMove SecondMove(const SolverState& s, const SolverAction& action, int cardId, int follow) {
  if (follow >= kKingIntoEmptied)
    return SolverMove{(follow - kKingIntoEmptied) * 13 + 13, false, 0};
  if (follow >= kChildOntoMoved) {
    const bool red = RedCard(cardId);
    const int suit = follow == kChildOntoMoved ? (red ? 0 : 1) : (red ? 3 : 2);
    return SolverMove{suit * 13 + RankOf(cardId) - 1, false, cardId};
  }
  const int uncovered = s.column[action.from][action.index - 1];
  if (follow == kUncoveredUp) return SolverMove{uncovered, true, 0};
  return SolverMove{TwinOf(cardId), false, uncovered};
}

}  // namespace

bool SolverMoves::KeysNear(const SolverAction& action) {
  return action.follow != kTwinOntoUncovered && action.follow < kKingIntoEmptied;
}

int SolverMoves::Generate(const SolverState& s, const SolverContext& context, bool dominance,
                          bool pairs, SolverMoves::List& out) {
  return Generator(s, context, dominance, pairs, out).Run();
}

uint16_t SolverMoves::StepOf(const SolverState& s, const SolverAction& action) {
  const uint16_t step = Pack(MoveOf(s, action));
  if (action.follow == 0) return step;
  return static_cast<uint16_t>((step & 0x0FFF) | action.follow << 12);
}

bool SolverMoves::Replay(SolverState& s, uint16_t step, const SolverContext& context,
                         bool safeMoves, std::vector<SolverMove>& path) {
  const SolverMove first = Unpack(step);
  const int follow = step >> 12;
  SolverAction action;
  if (!FindAction(s, first, action)) return false;
  const SolverMove second = follow >= 2 ? SecondMove(s, action, first.cardId, follow) : first;
  path.push_back(MoveOf(s, action));
  s.Apply(action);
  if (follow >= 2) {
    if (!FindAction(s, second, action)) return false;
    path.push_back(MoveOf(s, action));
    s.Apply(action);
  }
  if (safeMoves) AutoMoves(s, context, path);
  return true;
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
