// soak: random play with invariant checks after every action.
#include <iostream>

#include "CliSupport.h"
#include "Soak.h"

namespace KlondikeCli {
namespace {

int RunSoak(const Arguments& arguments) {
  Arguments args = arguments;
  const std::optional<std::string> games = TakeOption(args, "--games");
  const std::optional<std::string> seed = TakeOption(args, "--seed");
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  // Without options the run is fixed at seed 1 and 1000 games, so two plain runs play the same
  // games.
  Soak soak(seed ? static_cast<uint64_t>(ParseNumber(*seed, "--seed", 0, 4294967295LL)) : 1);
  const SoakReport report =
      soak.Run(games ? static_cast<int>(ParseNumber(*games, "--games", 1, 10'000'000)) : 1000);
  std::cout << "games " << report.games << "   actions " << report.actions << "\n";
  if (report.violation) {
    // The seed named in this text is that of the single game, not the --seed value.
    std::cout << "violation: " << *report.violation << "\n";
    return kExitFailure;
  }
  std::cout << "no violation\n";
  return kExitOk;
}

// Building this object links the command name to RunSoak, which has no other caller.
const CommandRegistration registration{"soak", {"soak [--games N] [--seed S]", RunSoak}};

}  // namespace
}  // namespace KlondikeCli
