// How hard a level's deal is, for laying out the tour's difficulty ramp: whether a
// player who always follows the game's own hint wins it, and how much work the solver
// needed. Runs the real board, hint search and table actions; one deal per call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Action.h"
#include "KlondikeSolver.h"

namespace KlondikeCli {

struct LevelGrade {
  bool solvable = false;
  bool hintWins = false;  // following the shown hint, and auto-complete when offered, wins
  uint64_t states = 0;    // positions the solver searched
  std::vector<Action> solution;
  // 0: the hints win it; 1..3: the hints do not, by the solver's effort.
  int grade = 0;
};

// Plays the shown hint until the deal is won, no hint is left or a position repeats.
bool HintFollowingWins(const std::vector<int>& board, int draw);

LevelGrade GradeDeal(const Dev::Klondike::KlondikeSolver& solver, const std::vector<int>& board,
                     int draw);

}  // namespace KlondikeCli
