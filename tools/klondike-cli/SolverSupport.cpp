/*
 * Turns command-line text into solver limits and a way to make positions, then solves a position
 * and proves the solution by playing it. SolveAndReplay drives this: it asks the factory for one
 * board to solve, a second to turn the solver's moves into steps, and a third on which
 * ReplayActions plays the resulting actions. No board is shared between these passes, so each must
 * get an identical start from the factory.
 */
#include "SolverSupport.h"

#include <charconv>
#include <stdexcept>

#include "CliSupport.h"
#include "Pcg32.h"
#include "SolverReplay.h"

namespace KlondikeCli {

using namespace Dev::Klondike;

namespace {

// The whole text must be a number: "1.5" passes, while "30s" stops at the s and is refused. The
// test is written as !(value > 0) because it also catches NaN, for which every comparison is
// false.
double ParseSeconds(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !(value > 0) ||
      value > 1e6) {
    throw UsageError("--timeout must be a number of seconds above 0, not '" + text + "'");
  }
  return value;
}

// A draw becomes a tap on the card and a recycle becomes the stock action, which carries no card.
// Only a drop has a target.
Action ToAction(const SolutionStep& step) {
  Action action;
  switch (step.kind) {
    case SolutionStep::Kind::Draw:
      action.kind = ActionKind::Tap;
      action.cardId = step.cardId;
      break;
    case SolutionStep::Kind::Recycle:
      action.kind = ActionKind::Stock;
      break;
    case SolutionStep::Kind::Drop:
      action.kind = ActionKind::Drop;
      action.cardId = step.cardId;
      action.target = step.target;
      break;
  }
  return action;
}

}  // namespace

SolverSettings TakeSolverSettings(Arguments& args) {
  SolverSettings settings;
  if (const auto states = TakeOption(args, "--max-states")) {
    settings.maxStates = static_cast<uint64_t>(ParseNumber(*states, "--max-states", 1, 1LL << 40));
  }
  if (const auto timeout = TakeOption(args, "--timeout"))
    settings.timeoutSeconds = ParseSeconds(*timeout);
  if (const auto memory = TakeOption(args, "--max-memory")) {
    // The cast comes before the shift, so the shift is done in size_t: 512 MB becomes 536870912
    // bytes. The largest accepted value gives 2^40 bytes.
    settings.maxMemoryBytes =
        static_cast<std::size_t>(ParseNumber(*memory, "--max-memory (MB)", 1, 1 << 20)) << 20;
  }
  // For measuring what each reduction of the search pays.
  settings.safeMoves = !TakeFlag(args, "--no-safe-moves");
  // These switches turn things off, so the flag is negated and leaving it out gives true.
  settings.dominance = !TakeFlag(args, "--no-dominance");
  settings.deadlock = !TakeFlag(args, "--no-deadlock");
  settings.pairs = !TakeFlag(args, "--no-pairs");
  settings.processorTime = TakeFlag(args, "--cpu-time");
  if (const auto threads = TakeOption(args, "--threads"))
    settings.threads = static_cast<int>(ParseNumber(*threads, "--threads", 1, 64));
  return settings;
}

uint64_t ParseSeed(const std::string& text, const std::string& what) {
  // The upper bound is 2^32 - 1, so a seed fits in 32 bits.
  return static_cast<uint64_t>(ParseNumber(text, what, 0, 4294967295LL));
}

std::vector<int> SeedBoard(uint64_t seed) {
  Pcg32 random(seed);
  return KlondikeGame::RandomBoard(random);
}

PositionFactory DealFactory(std::vector<int> board, int draw) {
  // The closure owns the board, and each call deals it into a new game. The draw mode is set
  // before NewGame so that it is in place when the deal is made.
  return [board = std::move(board), draw]() {
    auto game = std::make_unique<KlondikeGame>();
    game->draw = draw;
    game->NewGame(board);
    return game;
  };
}

int ReplayActions(KlondikeGame& game, const std::vector<Action>& actions) {
  // A fixed seed makes each replay of the same actions run the same way.
  Pcg32 random(1);
  for (const Action& action : actions) {
    // Stops at the first refusal and leaves the board as it then stands. No card count can be -1,
    // so the two results cannot be confused.
    if (!ApplyAction(game, action, random).accepted) return -1;
  }
  return FoundationCardCount(game);
}

SolvedPosition SolveAndReplay(const KlondikeSolver& solver, const PositionFactory& makePosition) {
  SolvedPosition solved;
  solved.outcome = solver.Solve(*makePosition());
  if (solved.outcome.verdict != SolverVerdict::Solvable) return solved;
  const auto scratch = makePosition();
  const SolutionPlay play = PlaySolution(*scratch, solved.outcome.moves);
  if (!play.failure.empty()) throw std::runtime_error("solver fault: " + play.failure);
  for (const SolutionStep& step : play.steps) solved.actions.push_back(ToAction(step));
  // A new board, because scratch was handed to PlaySolution and may no longer stand at the start.
  const auto table = makePosition();
  solved.replayedFoundationCards = ReplayActions(*table, solved.actions);
  // A refused action gives -1 and so fails this test as well.
  if (solved.replayedFoundationCards != KlondikeGame::kCardCount) {
    throw std::runtime_error("solver fault: the solution does not win when replayed");
  }
  return solved;
}

}  // namespace KlondikeCli
