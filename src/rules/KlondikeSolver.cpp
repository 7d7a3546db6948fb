#include "KlondikeSolver.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "KlondikeGame.h"
#include "SolverDeadlock.h"
#include "SolverPositionList.h"
#include "SolverState.h"
#include "SolverTranspositionTable.h"

namespace Dev::Klondike {

const char* ToString(SolverVerdict verdict) {
  switch (verdict) {
    case SolverVerdict::Solvable:
      return "solvable";
    case SolverVerdict::Unsolvable:
      return "unsolvable";
    case SolverVerdict::Unknown:
      return "unknown";
  }
  return "unknown";
}

namespace {

// Every move of a position fits: 3 per talon card (foundation, two column tops or an
// empty column), 7 column tops up, 2 runs per column top and 4 kings to an empty column,
// 2 columns for each of 4 foundation tops.
constexpr int kMaxActions = 3 * SolverState::kTalonCapacity + 7 + 14 + 4 + 8;

using Clock = std::chrono::steady_clock;

// Seconds since some fixed point, elapsed or of the process's processor time.
double Now(bool processorTime) {
  if (processorTime) return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

SolverMove MoveOf(const SolverState& s, const SolverAction& action) {
  SolverMove move;
  move.cardId = s.CardOf(action);
  move.toFoundation = action.to == SolverAction::kToFoundation;
  if (!move.toFoundation && s.length[action.to] > 0) {
    move.ontoCardId = s.column[action.to][s.length[action.to] - 1];
  }
  return move;
}

// Plays every move that can never lose a solution, recording each.
void AutoMoves(SolverState& s, const SolverContext& context, std::vector<SolverMove>& path) {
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
    if (context.draw != 1) continue;
    for (uint8_t i = 0; i < s.talonLength; ++i) {
      if (!s.SafeToFoundation(s.talon[i])) continue;
      const SolverAction action{SolverAction::Talon, i, 0, SolverAction::kToFoundation, 0};
      path.push_back(MoveOf(s, action));
      s.Apply(action);
      moved = true;
      break;
    }
  }
}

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

// All moves of the position, the most promising first: cards up, cards turned face up,
// talon cards into play, then column-emptying moves, split runs and cards brought down.
// With dominance on, moves are left out that some other order of the same moves always
// matches: a card is laid on a column, brought down from a foundation or a run split
// off only when what makes it worth doing can follow at once, and a column is emptied
// only when a king can move into it.
int GenerateActions(const SolverState& s, const SolverContext& context, bool dominance,
                    std::array<SolverAction, kMaxActions>& out) {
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
      const bool king = RankOf(base) == 13;
      // A king at the bottom of a column already stands where an empty column would put it.
      if (king && k == 0) continue;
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
      const int n = targets.For(base, to);
      for (int t = 0; t < n; ++t) {
        const int target = to[static_cast<std::size_t>(t)];
        if (target != c) add(SolverAction::Tableau, c, k, target, order);
      }
    }
  }

  for (int suit = 0; suit < 4; ++suit) {
    if (s.foundation[static_cast<std::size_t>(suit)] == 0 || SafeUp(s, suit)) continue;
    const int card = suit * 13 + s.foundation[static_cast<std::size_t>(suit)];
    if (!worthLaying(card)) continue;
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

// A move as the search stores it: card, the card it goes onto, and the foundation bit.
uint16_t Pack(const SolverMove& move) {
  return static_cast<uint16_t>(move.cardId | (move.ontoCardId << 6) |
                               (move.toFoundation ? 1 << 12 : 0));
}

SolverMove Unpack(uint16_t step) {
  return SolverMove{step & 63, (step >> 12) != 0, (step >> 6) & 63};
}

// The action of a position that plays the move.
bool FindAction(const SolverState& s, const SolverMove& move, SolverAction& action) {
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

// The two orders the search tries, one after the other (see KlondikeSolver::Solve).
enum class Ordering {
  FaceDownCards,  // fewest face-down cards first: quick on most deals
  ColumnDepth,    // shallowest columns first: decides many more of the hard ones
};

// The first order gets this many positions (or the whole limit, when it is smaller).
constexpr uint64_t kFirstOrderingStates = 200'000;

// How promising a position looks: cards up count, face-down cards cost (by their number,
// or by each column's depth squared, since a deep column is what blocks a hard deal),
// then empty columns and a short talon. Only the order of the search depends on it.
int Promise(const SolverState& s, Ordering ordering) {
  int empty = 0;
  int depth = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    empty += s.length[c] == 0 ? 1 : 0;
    depth += s.down[c] * s.down[c];
  }
  const int down = ordering == Ordering::ColumnDepth ? 2 * depth : 10 * s.FaceDownCards();
  const int score = 500 + 8 * s.FoundationCards() - down - s.talonLength + 3 * empty;
  return std::clamp(score, 0, 1023);
}

// Best-first search over all positions reachable from the start: the most promising
// position met so far is expanded next, and every position is expanded at most once, so
// an empty frontier means the reachable positions are exhausted. Positions are kept as
// their keys only and rebuilt from them when expanded.
class Search {
 public:
  Search(const SolverSettings& settings, const SolverContext& context, Ordering ordering)
      : settings(settings),
        ordering(ordering),
        context(context),
        table(positions, settings.maxMemoryBytes),
        start(Now(settings.processorTime)),
        buckets(1024) {}

  SolverOutcome Run(SolverState root) {
    Decide(std::move(root));
    return std::move(outcome);
  }

 private:
  // Searches until the answer is known or a limit is reached; returns true (from Stop).
  bool Decide(SolverState root) {
    if (settings.safeMoves) AutoMoves(root, context, rootPath);
    startState = root;
    if (root.Won()) return Stop(SolverVerdict::Solvable, {}, &rootPath);
    outcome.states = 1;
    if (settings.deadlock && SolverDeadlock::Lost(root)) return Stop(SolverVerdict::Unsolvable, {});
    SolverKey key;
    if (!root.WriteKey(context, key)) return Stop(SolverVerdict::Unknown, "position too large");
    if (!Room()) return Stop(SolverVerdict::Unknown, "memory limit");
    table.Add(positions.Push(key, 0, 0));
    Open(0, Promise(root, ordering));
    uint32_t index = 0;
    while (PopBest(index)) {
      if (Expand(index)) return true;
    }
    return Stop(SolverVerdict::Unsolvable, {});
  }

  // Enters the positions one move away from positions[index]; true when the search is
  // over, with the outcome finished.
  bool Expand(uint32_t index) {
    SolverState s;
    s.ReadKey(context, positions[index].key);
    const int count = GenerateActions(s, context, settings.dominance, actions);
    for (int a = 0; a < count; ++a) {
      const SolverAction& action = actions[static_cast<std::size_t>(a)];
      SolverState child = s;
      const uint16_t step = Pack(MoveOf(child, action));
      child.Apply(action);
      if (settings.safeMoves) {
        scratch.clear();
        AutoMoves(child, context, scratch);
      }
      if (child.Won()) return Solved(index, step);
      SolverKey key;
      if (!child.WriteKey(context, key)) return Stop(SolverVerdict::Unknown, "position too large");
      if (!Room()) return Stop(SolverVerdict::Unknown, "memory limit");
      const auto added = table.Add(positions.Push(key, index, step));
      if (added != SolverTranspositionTable::Insert::Added) {
        positions.PopBack();
        if (added == SolverTranspositionTable::Insert::Full)
          return Stop(SolverVerdict::Unknown, "memory limit");
        continue;
      }
      outcome.states += 1;
      if (outcome.states >= settings.maxStates) return Stop(SolverVerdict::Unknown, "state limit");
      if ((outcome.states & 1023U) == 0 && TimeUp())
        return Stop(SolverVerdict::Unknown, "time limit");
      Open(static_cast<uint32_t>(positions.Size() - 1), Promise(child, ordering));
    }
    return false;
  }

  void Open(uint32_t index, int promise) {
    buckets[static_cast<std::size_t>(promise)].push_back(index);
    best = std::max(best, promise);
    openCount += 1;
  }

  // Within one level of promise the newest position comes first, which keeps the search
  // following a line rather than spreading out.
  bool PopBest(uint32_t& index) {
    while (best >= 0 && buckets[static_cast<std::size_t>(best)].empty()) --best;
    if (best < 0) return false;
    index = buckets[static_cast<std::size_t>(best)].back();
    buckets[static_cast<std::size_t>(best)].pop_back();
    openCount -= 1;
    return true;
  }

  std::size_t Bytes() const {
    return positions.Bytes() + table.Bytes() + openCount * sizeof(uint32_t);
  }

  // Whether one more position fits within the memory bound: the list grows a block at a
  // time, and the block is counted before it is taken.
  bool Room() {
    if (!positions.NeedsBlock()) return true;
    if (Bytes() + SolverPositionList::kBlockBytes > settings.maxMemoryBytes) return false;
    outcome.memoryBytes = std::max(outcome.memoryBytes, Bytes() + SolverPositionList::kBlockBytes);
    return true;
  }

  bool TimeUp() const {
    if (settings.timeoutSeconds <= 0) return false;
    return Now(settings.processorTime) - start >= settings.timeoutSeconds;
  }

  // Walks back from the winning position to the start and plays the moves forward again
  // from the start position, with the safe moves after each, to get the whole solution.
  bool Solved(uint32_t index, uint16_t lastStep) {
    std::vector<uint16_t> chain{lastStep};
    for (uint32_t i = index; i != 0; i = positions[i].parent) chain.push_back(positions[i].step);
    std::vector<SolverMove> path = rootPath;
    SolverState s = startState;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      SolverAction action;
      if (!FindAction(s, Unpack(*it), action)) {
        return Stop(SolverVerdict::Unknown, "solution could not be rebuilt");
      }
      path.push_back(MoveOf(s, action));
      s.Apply(action);
      if (settings.safeMoves) AutoMoves(s, context, path);
    }
    if (!s.Won()) return Stop(SolverVerdict::Unknown, "solution could not be rebuilt");
    return Stop(SolverVerdict::Solvable, {}, &path);
  }

  // Ends the search with its answer; always true, so that callers can return it.
  bool Stop(SolverVerdict verdict, std::string reason,
            const std::vector<SolverMove>* moves = nullptr) {
    outcome.memoryBytes = std::max(outcome.memoryBytes, Bytes());
    outcome.verdict = verdict;
    outcome.reason = std::move(reason);
    if (moves) outcome.moves = *moves;
    outcome.seconds = Now(settings.processorTime) - start;
    return true;
  }

  const SolverSettings& settings;
  const Ordering ordering;
  const SolverContext& context;
  SolverPositionList positions;  // every position met, by index; 0 is the start
  SolverTranspositionTable table;
  double start;
  std::vector<std::vector<uint32_t>> buckets;  // open positions by promise
  int best = -1;
  std::size_t openCount = 0;
  SolverState startState;
  std::vector<SolverMove> rootPath;
  SolverOutcome outcome;
  std::array<SolverAction, kMaxActions> actions;
  std::vector<SolverMove> scratch;
};

}  // namespace

std::string KlondikeSolver::CheckPosition(const KlondikeGame& game) {
  SolverState state;
  SolverContext context;
  return state.Read(game, context);
}

SolverOutcome KlondikeSolver::Solve(const KlondikeGame& game) const {
  SolverState root;
  SolverContext context;
  const std::string problem = root.Read(game, context);
  if (!problem.empty()) {
    SolverOutcome refused;
    refused.reason = problem;
    return refused;
  }
  // The first order decides most deals at once; when it runs out of its share, the
  // search starts again in the second order with what is left of the limits. Only the
  // last search is bounded by the limits alone, so "unsolvable" still means exhausted.
  SolverSettings first = settings;
  first.maxStates = std::min(settings.maxStates, kFirstOrderingStates);
  SolverOutcome outcome = Search(first, context, Ordering::FaceDownCards).Run(root);
  if (outcome.reason != "state limit" || first.maxStates == settings.maxStates) return outcome;
  SolverSettings rest = settings;
  rest.maxStates = settings.maxStates - outcome.states;
  if (settings.timeoutSeconds > 0) {
    rest.timeoutSeconds = settings.timeoutSeconds - outcome.seconds;
    if (rest.timeoutSeconds <= 0) return outcome;
  }
  SolverOutcome second = Search(rest, context, Ordering::ColumnDepth).Run(root);
  second.states += outcome.states;
  second.seconds += outcome.seconds;
  second.memoryBytes = std::max(second.memoryBytes, outcome.memoryBytes);
  return second;
}

SolverOutcome KlondikeSolver::Solve(const std::vector<int>& board, int draw) const {
  KlondikeGame game;
  game.draw = draw;
  if (!game.NewGame(board)) {
    SolverOutcome refused;
    refused.reason = "the board is not 52 distinct card ids";
    return refused;
  }
  return Solve(game);
}

}  // namespace Dev::Klondike
