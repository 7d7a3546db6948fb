// solve: decides whether a deal or a saved game can be won and prints the winning actions.
#include <iostream>

#include <nlohmann/json.hpp>

#include "CliSupport.h"
#include "SolverSupport.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;

// The lambda reads the file again on each call, so each pass of SolveAndReplay gets an untouched
// board. The file therefore has to stay unchanged until the command ends.
PositionFactory FileFactory(const std::string& path) {
  // Read once now so that a bad file is reported before the search starts.
  const std::string problem = KlondikeSolver::CheckPosition(*LoadGame(path));
  if (!problem.empty()) throw FileError(path + ": cannot be solved: " + problem);
  return [path]() { return LoadGame(path); };
}

int RunSolve(const Arguments& arguments) {
  // A copy, because taking an option removes it from the list. Once all options are out, what is
  // left can only be FILE or a mistake.
  Arguments args = arguments;
  const SolverSettings settings = TakeSolverSettings(args);
  const std::optional<std::string> drawText = TakeOption(args, "--draw");
  const std::optional<std::string> seed = TakeOption(args, "--seed");
  const std::optional<std::string> boardText = TakeOption(args, "--board");
  const bool replay = TakeFlag(args, "--replay");
  if (args.size() > 1) throw UsageError("unexpected argument '" + args[1] + "'");
  const bool file = args.size() == 1;
  // Without this test a mistyped option such as --sed would be opened as a file name.
  if (file && args[0].rfind("--", 0) == 0) throw UsageError("unknown option '" + args[0] + "'");
  // Each source counts as 1: FILE together with --seed gives 2 and no source gives 0, and both are
  // refused.
  if (int(file) + int(seed.has_value()) + int(boardText.has_value()) != 1) {
    throw UsageError("give exactly one of FILE, --board TEXT, --seed N");
  }
  if (file && drawText) throw UsageError("a saved game keeps its own draw mode; drop --draw");
  const int draw = drawText ? Dev::Klondike::StoredDraw(ParseDraw(*drawText)) : 1;

  // The check above lets exactly one of these three branches run, so makePosition is set when it
  // is called.
  PositionFactory makePosition;
  if (file) makePosition = FileFactory(args[0]);
  if (boardText) makePosition = DealFactory(ParseBoardText(*boardText), draw);
  if (seed) makePosition = DealFactory(SeedBoard(ParseSeed(*seed, "--seed")), draw);

  const KlondikeSolver solver(settings);
  const SolvedPosition solved = SolveAndReplay(solver, makePosition);
  nlohmann::ordered_json out;
  out["result"] = ToString(solved.outcome.verdict);
  // Created before the loop so that a deal without a solution still prints an empty array.
  out["moves"] = nlohmann::ordered_json::array();
  for (const Action& action : solved.actions) out["moves"].push_back(ToString(action));
  out["states"] = solved.outcome.states;
  out["seconds"] = solved.outcome.seconds;
  out["memory_bytes"] = solved.outcome.memoryBytes;
  if (!solved.outcome.reason.empty()) out["reason"] = solved.outcome.reason;
  if (replay && solved.outcome.verdict == SolverVerdict::Solvable) {
    // SolveAndReplay has already thrown if the replay fell short, so "won" is true whenever this
    // block is reached.
    out["replay"] = {{"actions", solved.actions.size()},
                     {"foundation_cards", solved.replayedFoundationCards},
                     {"won", solved.replayedFoundationCards == KlondikeGame::kCardCount}};
  }
  std::cout << out.dump() << "\n";
  // Every verdict exits with success, since "not solvable" is an answer too; callers must read
  // "result".
  return kExitOk;
}

const CommandRegistration registration{
    "solve",
    {"solve (FILE | --board TEXT | --seed N) [--draw 1|3] [--max-states N] [--timeout S] "
     "[--max-memory MB] [--cpu-time] [--threads N] [--replay]",
     RunSolve}};

}  // namespace
}  // namespace KlondikeCli
