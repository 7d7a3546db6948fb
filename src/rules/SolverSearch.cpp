#include "SolverSearch.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "ParentType.h"
#include "SolverDeadlock.h"

namespace Dev::Klondike {

namespace {

using Clock = std::chrono::steady_clock;

const SolverColumnCodes kNoCodes{};

// Seconds since some fixed point, elapsed or of this thread's processor time: a search
// runs on one thread, so its own clock leaves out the other searches of the process.
double Now(bool processorTime) {
  if (processorTime) {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) {
      return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
#endif
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  }
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The column cards that lie on the next card of their suit's foundation, and those that
// lie on a lower card of their own suit.
struct CardsInTheWay {
  int onNext = 0;
  int onLower = 0;
};

CardsInTheWay CountCardsInTheWay(const SolverState& s) {
  CardsInTheWay way;
  for (int c = 0; c < kTableauCount; ++c) {
    std::array<int, 4> lowest{14, 14, 14, 14};
    for (int i = 0; i < s.length[c]; ++i) {
      const int card = s.column[c][i];
      const auto suit = static_cast<std::size_t>(SuitOf(card));
      const int rank = RankOf(card);
      if (rank == s.foundation[suit] + 1) way.onNext += s.length[c] - 1 - i;
      if (rank > lowest[suit]) way.onLower += 1;
      lowest[suit] = std::min(lowest[suit], rank);
    }
  }
  return way;
}

}  // namespace

int SolverOrdering::Promise(const SolverState& s) const {
  int emptyColumns = 0;
  int depth = 0;
  int down = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    emptyColumns += s.length[c] == 0 ? 1 : 0;
    depth += s.down[c] * s.down[c];
    down += s.down[c];
  }
  int score = 500 + foundation * s.FoundationCards() - faceDown * down - depthSquared * depth -
              talon * s.talonLength + empty * emptyColumns;
  // Counted only for the orders that weigh them: the others keep their cost.
  if (onNextCards != 0 || onLowerCards != 0) {
    const CardsInTheWay way = CountCardsInTheWay(s);
    score -= onNextCards * way.onNext + onLowerCards * way.onLower;
  }
  return std::clamp(score, 0, 1023);
}

SolverSearch::SolverSearch(const SolverSettings& settings, const SolverContext& context,
                           const SolverOrdering& ordering, const std::atomic<bool>* stop)
    : settings(settings),
      ordering(ordering),
      context(context),
      stop(stop),
      table(positions, settings.maxMemoryBytes),
      start(Now(settings.processorTime)),
      buckets(1024) {}

SolverOutcome SolverSearch::Run(SolverState root) {
  Decide(std::move(root));
  return outcome;
}

bool SolverSearch::Resumable() const {
  return outcome.verdict == SolverVerdict::Unknown && outcome.reason == "state limit";
}

SolverOutcome SolverSearch::Resume(uint64_t moreStates, double timeoutSeconds,
                                   const SolverOrdering& next) {
  const uint64_t before = outcome.states;
  settings.maxStates = before + moreStates;
  settings.timeoutSeconds = timeoutSeconds;
  start = Now(settings.processorTime);
  ordering = next;
  Reorder();
  outcome.reason.clear();
  if (!SearchOpen()) Stop(SolverVerdict::Unsolvable, {});
  SolverOutcome run = outcome;
  run.states -= before;
  return run;
}

// Sorts the open positions into the buckets of the new order, oldest first as they were
// met, so that within a level the newest is still taken first.
void SolverSearch::Reorder() {
  std::vector<uint32_t> open;
  open.reserve(openCount);
  for (std::vector<uint32_t>& bucket : buckets) {
    open.insert(open.end(), bucket.begin(), bucket.end());
    bucket.clear();
  }
  std::sort(open.begin(), open.end());
  best = -1;
  openCount = 0;
  SolverState s;
  for (const uint32_t index : open) {
    s.ReadKey(context, positions[index].key);
    Open(index, ordering.Promise(s));
  }
}

std::vector<bool> SolverSearch::OpenPositions() const {
  std::vector<bool> open(positions.Size());
  for (const std::vector<uint32_t>& bucket : buckets) {
    for (const uint32_t index : bucket) open[index] = true;
  }
  return open;
}

// The other search's positions come in the order it met them, so each one's parent is
// already here; positions both met keep this search's entry, expanded or not. Those taken
// over go to the buckets in any order: Resume sorts them by its own.
void SolverSearch::Absorb(const SolverSearch& other) {
  const std::vector<bool> open = other.OpenPositions();
  std::vector<uint32_t> here(other.positions.Size());
  std::vector<uint32_t> expanded;
  bool complete = true;
  for (std::size_t i = 1; i < other.positions.Size() && complete; ++i) {
    const SolverPositionList::Entry& entry = other.positions[i];
    complete = !positions.NeedsBlock() ||
               Bytes() + other.Bytes() + SolverPositionList::kBlockBytes <= settings.maxMemoryBytes;
    if (!complete) break;
    const uint32_t index = positions.Push(entry.key, here[entry.parent], entry.step);
    const auto added = table.Add(index, table.Prefetch(entry.key), &here[i]);
    if (added != SolverTranspositionTable::Insert::Added) {
      positions.PopBack();
      complete = added == SolverTranspositionTable::Insert::Present;
      continue;
    }
    here[i] = index;
    outcome.states += 1;
    if (open[i]) {
      Open(index, 0);
    } else {
      expanded.push_back(index);
    }
  }
  if (complete) return;
  for (const uint32_t index : expanded) Open(index, 0);
}

// Expands open positions until the search is over (true, from Stop) or none is left.
bool SolverSearch::SearchOpen() {
  uint32_t index = 0;
  while (PopBest(index)) {
    if (Expand(index)) return true;
  }
  return false;
}

// Searches until the answer is known or a limit is reached; returns true (from Stop).
bool SolverSearch::Decide(SolverState root) {
  if (settings.safeMoves) SolverMoves::AutoMoves(root, context, rootPath);
  startState = root;
  if (root.Won()) return Stop(SolverVerdict::Solvable, {}, &rootPath);
  outcome.states = 1;
  if (settings.deadlock && SolverDeadlock::Lost(root)) return Stop(SolverVerdict::Unsolvable, {});
  SolverKey key;
  if (!root.WriteKey(context, key)) return Stop(SolverVerdict::Unknown, "position too large");
  if (!Room()) return Stop(SolverVerdict::Unknown, "memory limit");
  table.Add(positions.Push(key, 0, 0), table.Prefetch(key));
  Open(0, ordering.Promise(root));
  if (SearchOpen()) return true;
  return Stop(SolverVerdict::Unsolvable, {});
}

// The position to expand: its kept copy when it was entered lately, else read back
// from its key.
void SolverSearch::Load(uint32_t index, SolverState& s, SolverColumnCodes& codes) {
  const Kept& k = kept[index % kKept];
  if (k.index == index) {
    s.CopyFrom(k.state);
    codes = k.codes;
    s.ToKeyOrder(context, codes);
    return;
  }
  s.ReadKey(context, positions[index].key, &codes);
}

// Enters the positions one move away from positions[index]; true when the search is
// over, with the outcome finished. All the moves are played first and their table slots
// fetched ahead, since the table's lookups are what the search waits on most; then they
// are entered in order, as if one by one.
bool SolverSearch::Expand(uint32_t index) {
  SolverState& s = expanding;
  SolverColumnCodes codes;
  Load(index, s, codes);
  const int count = SolverMoves::Generate(s, context, settings.dominance, settings.pairs, actions);
  int ready = 0;
  bool won = false;
  for (; ready < count; ++ready) {
    const SolverAction& action = actions[static_cast<std::size_t>(ready)];
    Child& c = children[static_cast<std::size_t>(ready)];
    SolverState& child = c.state;
    child.CopyFrom(s);
    c.step = SolverMoves::StepOf(child, action);
    SolverMoves::Play(child, action);
    if (settings.safeMoves) {
      scratch.clear();
      SolverMoves::AutoMovesAfter(child, action, context, scratch);
    }
    won = child.Won();
    // Two moves may give a column other cards: then every code is written anew.
    const SolverColumnCodes& near = SolverMoves::KeysNear(action) ? codes : kNoCodes;
    if (won || !child.WriteKeyNear(context, c.key, s, near, &c.codes)) break;
    c.hash = table.Prefetch(c.key);
  }
  for (int a = 0; a < ready; ++a) {
    if (!Enter(index, children[static_cast<std::size_t>(a)])) continue;
    // A search stopped halfway through the moves takes this position up again first if
    // it is resumed; the moves already entered are met then and skipped.
    if (outcome.verdict == SolverVerdict::Unknown) Open(index, ordering.Promise(s));
    return true;
  }
  if (won) return Solved(index, children[static_cast<std::size_t>(ready)].step);
  if (ready < count) return Stop(SolverVerdict::Unknown, "position too large");
  return false;
}

// Enters one position reached from positions[parent]; true when the search is over.
bool SolverSearch::Enter(uint32_t parent, const Child& c) {
  if (!Room()) return Stop(SolverVerdict::Unknown, "memory limit");
  const auto added = table.Add(positions.Push(c.key, parent, c.step), c.hash);
  if (added != SolverTranspositionTable::Insert::Added) {
    positions.PopBack();
    if (added == SolverTranspositionTable::Insert::Full)
      return Stop(SolverVerdict::Unknown, "memory limit");
    return false;
  }
  outcome.states += 1;
  const uint32_t index = static_cast<uint32_t>(positions.Size() - 1);
  Kept& k = kept[index % kKept];
  k.index = index;
  k.state.CopyFrom(c.state);
  k.codes = c.codes;
  // Opened before any limit is checked: a search that is resumed must expand it.
  Open(index, ordering.Promise(c.state));
  if (outcome.states >= settings.maxStates) return Stop(SolverVerdict::Unknown, "state limit");
  if ((outcome.states & 1023U) == 0) {
    if (TimeUp()) return Stop(SolverVerdict::Unknown, "time limit");
    if (stop && stop->load(std::memory_order_relaxed))
      return Stop(SolverVerdict::Unknown, "stopped");
  }
  return false;
}

void SolverSearch::Open(uint32_t index, int promise) {
  buckets[static_cast<std::size_t>(promise)].push_back(index);
  best = std::max(best, promise);
  openCount += 1;
}

// Within one level of promise the newest position comes first, which keeps the search
// following a line rather than spreading out.
bool SolverSearch::PopBest(uint32_t& index) {
  while (best >= 0 && buckets[static_cast<std::size_t>(best)].empty()) --best;
  if (best < 0) return false;
  index = buckets[static_cast<std::size_t>(best)].back();
  buckets[static_cast<std::size_t>(best)].pop_back();
  openCount -= 1;
  return true;
}

void SolverSearch::SearchPairs(bool on) { settings.pairs = on && settings.dominance; }

std::size_t SolverSearch::Bytes() const {
  return positions.Bytes() + table.Bytes() + openCount * sizeof(uint32_t);
}

// Whether one more position fits within the memory bound: the list grows a block at a
// time, and the block is counted before it is taken.
bool SolverSearch::Room() {
  if (!positions.NeedsBlock()) return true;
  if (Bytes() + SolverPositionList::kBlockBytes > settings.maxMemoryBytes) return false;
  outcome.memoryBytes = std::max(outcome.memoryBytes, Bytes() + SolverPositionList::kBlockBytes);
  return true;
}

bool SolverSearch::TimeUp() const {
  if (settings.timeoutSeconds <= 0) return false;
  return Now(settings.processorTime) - start >= settings.timeoutSeconds;
}

// Walks back from the winning position to the start and plays the moves forward again
// from the start position, with the safe moves after each, to get the whole solution.
bool SolverSearch::Solved(uint32_t index, uint16_t lastStep) {
  std::vector<uint16_t> chain{lastStep};
  for (uint32_t i = index; i != 0; i = positions[i].parent) chain.push_back(positions[i].step);
  std::vector<SolverMove> path = rootPath;
  SolverState s = startState;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!SolverMoves::Replay(s, *it, context, settings.safeMoves, path)) {
      return Stop(SolverVerdict::Unknown, "solution could not be rebuilt");
    }
  }
  if (!s.Won()) return Stop(SolverVerdict::Unknown, "solution could not be rebuilt");
  return Stop(SolverVerdict::Solvable, {}, &path);
}

// Ends the search with its answer; always true, so that callers can return it.
bool SolverSearch::Stop(SolverVerdict verdict, std::string reason,
                        const std::vector<SolverMove>* moves) {
  outcome.memoryBytes = std::max(outcome.memoryBytes, Bytes());
  outcome.verdict = verdict;
  outcome.reason = std::move(reason);
  if (moves) outcome.moves = *moves;
  outcome.seconds = Now(settings.processorTime) - start;
  return true;
}

}  // namespace Dev::Klondike
