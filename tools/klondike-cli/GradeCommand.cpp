// grade: how hard a random deal is for the tour's difficulty ramp.
#include <iostream>

#include <nlohmann/json.hpp>

#include "CliSupport.h"
#include "LevelGrade.h"
#include "SolverSupport.h"

namespace KlondikeCli {
namespace {

int RunGrade(const Arguments& arguments) {
  Arguments args = arguments;
  // The solver's own options have to come out first, or the leftover check below would reject
  // them.
  const Dev::Klondike::SolverSettings settings = TakeSolverSettings(args);
  const std::optional<std::string> seeds = TakeOption(args, "--seed");
  const std::optional<std::string> drawText = TakeOption(args, "--draw");
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  if (!seeds) throw UsageError("--seed N is needed");
  const int draw = drawText ? Dev::Klondike::StoredDraw(ParseDraw(*drawText)) : 1;
  // SeedBoard is also how levels generate turns a seed into a deal, so a seed names the same board
  // in both.
  const LevelGrade grade = GradeDeal(Dev::Klondike::KlondikeSolver(settings),
                                     SeedBoard(ParseSeed(*seeds, "--seed")), draw);
  // Without a Solvable verdict GradeDeal returns early, leaving hint_wins false, actions 0 and
  // grade 0. A grade of 0 also marks a deal the hints win, so read solvable first. The exit code
  // is 0 either way.
  nlohmann::ordered_json out{{"solvable", grade.solvable},
                             {"hint_wins", grade.hintWins},
                             {"states", grade.states},
                             {"actions", grade.solution.size()},
                             {"grade", grade.grade}};
  std::cout << out.dump() << "\n";
  return kExitOk;
}

const CommandRegistration registration{
    "grade", {"grade --seed N [--draw 1|3] [--max-states N] [--timeout S]", RunGrade}};

}  // namespace
}  // namespace KlondikeCli
