// What the solving commands share: the solver's limits from the command line, the deal
// a command names, and a solved deal's moves as actions, replayed through the same path
// as act so that a reported solution is known to win at the table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Action.h"
#include "Command.h"
#include "KlondikeSolver.h"

namespace KlondikeCli {

// Takes --max-states N, --timeout S, --max-memory MB, --cpu-time, --threads N,
// --no-safe-moves, --no-dominance, --no-pairs and --no-deadlock out of the arguments.
Dev::Klondike::SolverSettings TakeSolverSettings(Arguments& args);

// The random deal `deal --seed N` makes.
std::vector<int> SeedBoard(uint64_t seed);
uint64_t ParseSeed(const std::string& text, const std::string& what);

// Makes a fresh copy of the position to solve, as often as needed.
using PositionFactory = std::function<std::unique_ptr<Dev::Klondike::KlondikeGame>()>;
PositionFactory DealFactory(std::vector<int> board, int draw);

struct SolvedPosition {
  Dev::Klondike::SolverOutcome outcome;
  std::vector<Action> actions;  // for a solvable position: the winning actions
  int replayedFoundationCards = 0;
};

// Solves the position and, when it is solvable, turns the moves into actions and plays
// them on a fresh copy with ApplyAction. Throws std::runtime_error when they do not win:
// that is a fault of the solver, never an answer.
SolvedPosition SolveAndReplay(const Dev::Klondike::KlondikeSolver& solver,
                              const PositionFactory& makePosition);

// Plays actions on the board as act does; the number of cards then on the foundations,
// or -1 when an action is refused.
int ReplayActions(Dev::Klondike::KlondikeGame& game, const std::vector<Action>& actions);

}  // namespace KlondikeCli
