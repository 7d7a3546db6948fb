// act: plays actions on a saved game as the table would and writes the result.
#include <iostream>

#include "Action.h"
#include "CliSupport.h"
#include "Pcg32.h"

namespace KlondikeCli {
namespace {

int RunAct(const Arguments& arguments) {
  Arguments args = arguments;
  const std::optional<std::string> out = TakeOption(args, "-o");
  const std::optional<std::string> seed = TakeOption(args, "--seed");
  if (args.size() < 2) throw UsageError("act needs a state file and at least one action");
  const std::string path = args[0];
  std::vector<Action> actions;
  for (std::size_t i = 1; i < args.size(); ++i) actions.push_back(ParseAction(args[i]));
  // Shuffles draw from their own seed so that a replayed bug report shuffles alike.
  Dev::Klondike::Pcg32 random(
      seed ? static_cast<uint64_t>(ParseNumber(*seed, "--seed", 0, 4294967295LL)) : 1);

  const auto game = LoadGame(path);
  Dev::Klondike::GameInProgress progress(*game);
  for (const Action& action : actions) {
    const ActionOutcome outcome = ApplyAction(progress, action, random);
    std::cout << ToString(action) << ' ' << (outcome.accepted ? "ok" : "refused") << ' '
              << game->score << "\n";
    if (outcome.stuck)
      std::cerr << "auto: stopped, no card outside the foundations fits anywhere\n";
  }
  WriteGame(*game, out.value_or(path));
  return kExitOk;
}

const CommandRegistration registration{
    "act",
    {"act FILE ACTION... [-o OUT] [--seed N]   (tap:ID drop:ID:TYPE stock undo wand "
     "shuffle time:N auto hint)",
     RunAct}};

}  // namespace
}  // namespace KlondikeCli
