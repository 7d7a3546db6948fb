// One best-first search of the positions reachable from a start, in one ordering and
// under the limits it is given: the solver runs it in rounds, may take it up again later
// in another order, and, for one hard deal, runs several at once. It owns the positions
// it has met and its transposition table; standard library only; one search per thread,
// and it may be asked to stop from another.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KlondikeSolver.h"
#include "SolverMoves.h"
#include "SolverPositionList.h"
#include "SolverState.h"
#include "SolverTranspositionTable.h"

namespace Dev::Klondike {

// How promising a position looks, as weights: cards up count, face-down cards cost (by
// their number, or by each column's depth squared, since a deep column is what blocks a
// hard deal), then a short talon and empty columns. The last two weigh the cards in the
// way of the foundations: those lying on the card each suit needs next, and those lying
// on a lower card of their own suit, which must all move to another column before the
// lower one can go up. Only the order of the search depends on it, never its answer.
struct SolverOrdering {
  int faceDown = 0;
  int depthSquared = 0;
  int foundation = 0;
  int talon = 0;
  int empty = 0;
  int onNextCards = 0;
  int onLowerCards = 0;

  int Promise(const SolverState& s) const;
};

class SolverSearch {
 public:
  // stop, when given, ends the search with "stopped" as soon as another sets it.
  SolverSearch(const SolverSettings& settings, const SolverContext& context,
               const SolverOrdering& ordering, const std::atomic<bool>* stop = nullptr);

  SolverOutcome Run(SolverState root);
  // Searches on after Run or Resume stopped at the state limit, for up to moreStates
  // further positions, within a new time limit (0: none) and the same memory bound,
  // taking the open positions in a new order. The positions met stay met, and each is
  // expanded in full once, whatever the order; nothing counts as lost until no open
  // position is left, so a position met again along a cycle, with its ancestor still
  // open, proves nothing on its own. The outcome counts this run's positions and time.
  SolverOutcome Resume(uint64_t moreStates, double timeoutSeconds, const SolverOrdering& next);
  // Takes over the positions another search of the same start met, each as that search
  // left it: expanded, with its moves among the positions taken over, or still open. A
  // proof of loss then never searches them again. Should memory run out halfway, every
  // position taken over is opened again, which keeps the search complete.
  void Absorb(const SolverSearch& other);
  // Whether the positions expanded from now on search a move made only for the one it
  // lets follow together with that one (SolverSettings::pairs); those expanded before
  // keep their moves, and either way every position expanded has every move it needs.
  void SearchPairs(bool on);
  // The positions met, the start included.
  std::size_t Positions() const { return positions.Size(); }
  // Whether Resume may take the search up: it stopped at its state limit only.
  bool Resumable() const;
  std::size_t Bytes() const;

 private:
  // A move of the position being expanded, played and keyed, waiting to be entered.
  struct Child {
    SolverKey key;
    std::size_t hash;
    uint16_t step;
    SolverState state;
    SolverColumnCodes codes;
  };

  bool Decide(SolverState root);
  void Load(uint32_t index, SolverState& s, SolverColumnCodes& codes);
  bool Expand(uint32_t index);
  bool Enter(uint32_t parent, const Child& c);
  void Open(uint32_t index, int promise);
  bool PopBest(uint32_t& index);
  bool SearchOpen();
  void Reorder();
  std::vector<bool> OpenPositions() const;
  bool Room();
  bool TimeUp() const;
  bool Solved(uint32_t index, uint16_t lastStep);
  bool Stop(SolverVerdict verdict, std::string reason,
            const std::vector<SolverMove>* moves = nullptr);

  SolverSettings settings;
  SolverOrdering ordering;
  const SolverContext& context;
  const std::atomic<bool>* stop;
  SolverPositionList positions;  // every position met, by index; 0 is the start
  SolverTranspositionTable table;
  double start;
  std::vector<std::vector<uint32_t>> buckets;  // open positions by promise
  int best = -1;
  std::size_t openCount = 0;
  SolverState startState;
  std::vector<SolverMove> rootPath;
  SolverOutcome outcome;
  SolverMoves::List actions;
  std::array<Child, SolverMoves::kMaxActions> children;
  // The positions entered last, whole, by index: the search mostly expands one of them
  // soon, and a copy is cheaper than a key read back.
  struct Kept {
    uint32_t index = UINT32_MAX;
    SolverState state;
    SolverColumnCodes codes;
  };
  static constexpr std::size_t kKept = 64;
  std::array<Kept, kKept> kept;
  SolverState expanding;  // the position being expanded, kept here to spare clearing it
  std::vector<SolverMove> scratch;
};

}  // namespace Dev::Klondike
