// klondike-cli: deals, plays, inspects and checks games from the command line, speaking
// the game's own saved-game format as its state file.
#include <exception>
#include <iostream>

#include "Command.h"

namespace KlondikeCli {

// The map is built on the first call, so static objects in other files can use it during start-up,
// whatever order they are initialised in.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}

}  // namespace KlondikeCli

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: klondike-cli COMMAND ...\n";
  // The map is sorted, so commands are listed by name.
  for (const auto& [name, command] : KlondikeCli::Commands()) {
    out << "  klondike-cli " << command.usage << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace KlondikeCli;
  const Arguments all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    // Asking for help is a success and prints to stdout; giving no command is a usage error and
    // prints to stderr.
    PrintUsage(all.empty() ? std::cerr : std::cout);
    return all.empty() ? kExitUsage : kExitOk;
  }
  const auto found = Commands().find(all[0]);
  if (found == Commands().end()) {
    std::cerr << "klondike-cli: unknown command '" << all[0] << "'\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  // Handlers are tried in order, so the one for std::exception must stay last. Only a usage error
  // repeats the command's usage line.
  try {
    return found->second.run(Arguments(all.begin() + 1, all.end()));
  } catch (const UsageError& error) {
    std::cerr << "klondike-cli " << all[0] << ": " << error.what() << "\n"
              << "usage: klondike-cli " << found->second.usage << "\n";
    return kExitUsage;
  } catch (const FileError& error) {
    std::cerr << "klondike-cli " << all[0] << ": " << error.what() << "\n";
    return kExitFailure;
  } catch (const std::exception& error) {
    std::cerr << "klondike-cli " << all[0] << ": " << error.what() << "\n";
    return kExitFailure;
  }
}
