// Decides whether a position of this game can be won when every card is known: draw 1 or
// 3, unlimited passes through the stock, any face-up run may move, foundation cards may
// come back down, only kings go to empty columns. It searches its own compact copy of
// the board (SolverState) and never changes the board it reads. "unsolvable" is given
// only when every reachable position was searched; a state, memory or time limit gives
// "unknown". Standard library only; one solve per call, safe to run solvers on threads,
// and one solve may itself search on several (SolverSettings::threads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Dev::Klondike {

class KlondikeGame;

enum class SolverVerdict : int32_t { Solvable = 0, Unsolvable = 1, Unknown = 2 };
const char* ToString(SolverVerdict verdict);

struct SolverSettings {
  uint64_t maxStates = 20'000'000;
  double timeoutSeconds = 0;  // 0: no time limit
  // Count the time limit and the seconds in processor time instead of elapsed time, so
  // that a machine shared with other work measures the solver alone. Each search counts
  // its own thread's time: with several threads each one has the whole limit.
  bool processorTime = false;
  // Transposition table and the positions met. The program and the open lists' slack
  // take about 6 MB more, so a solve at the bound stays within 512 MB resident.
  std::size_t maxMemoryBytes = std::size_t{500} << 20;
  // The reductions of the search, switchable to measure what they pay; all keep every
  // answer exact.
  bool safeMoves = true;  // play cards up at once that can never be needed in a column
  bool dominance = true;  // skip moves that another order of the same moves matches
  bool deadlock = true;   // answer at once when cards of the columns hold each other
  // Search a move made only for the one it lets follow (a card laid or brought down, a
  // run split off, a column emptied) together with that one, never on its own: far fewer
  // positions for the same answers, but another order of search. With dominance only.
  bool pairs = true;
  // The positions the first round of the search gets before other orders are tried; a
  // solve within this many positions searches exactly as the first order alone.
  uint64_t firstRoundStates = 200'000;
  // Searches of the deal side by side, each in another order, sharing the memory bound;
  // the time limit is then best counted in elapsed time.
  int threads = 1;
};

// One move of a solution: the card (and the cards above it) goes to its foundation, onto
// the card ontoCardId at the top of a column, or (ontoCardId 0) into an empty column.
// Where it comes from follows from the position it is played in; a card of the stock or
// waste is reached by drawing and recycling first (SolverReplay).
struct SolverMove {
  int cardId = 0;
  bool toFoundation = false;
  int ontoCardId = 0;
};

struct SolverOutcome {
  SolverVerdict verdict = SolverVerdict::Unknown;
  std::vector<SolverMove> moves;  // for Solvable
  uint64_t states = 0;            // distinct positions searched
  double seconds = 0;
  std::size_t memoryBytes = 0;  // the most the table and stack held
  std::string reason;           // for Unknown: which limit, or why the position is refused
};

class KlondikeSolver {
 public:
  explicit KlondikeSolver(SolverSettings settings = {}) : settings(settings) {}

  // Searches the board's position as it is now, in its draw mode.
  SolverOutcome Solve(const KlondikeGame& game) const;
  // Deals the board (52 card ids in dealing order) and searches it.
  SolverOutcome Solve(const std::vector<int>& board, int draw) const;

  // Empty when the solver can search the position; otherwise why not (a position that
  // play cannot reach, such as a face-down card on a face-up one).
  static std::string CheckPosition(const KlondikeGame& game);

  const SolverSettings& Settings() const { return settings; }

 private:
  SolverSettings settings;
};

}  // namespace Dev::Klondike
