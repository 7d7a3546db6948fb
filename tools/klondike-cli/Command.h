// The subcommands of klondike-cli. Each command lives in its own file and registers
// itself at the bottom of it; main dispatches on the first argument.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace KlondikeCli {

// Exit codes: 2 for bad arguments, 1 for files that cannot be read or written, and for
// failed checks.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Thrown for malformed command lines; main prints it with the usage line.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown for unreadable, damaged or unwritable files.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Arguments = std::vector<std::string>;

struct Command {
  std::string usage;
  std::function<int(const Arguments&)> run;
};

std::map<std::string, Command>& Commands();

struct CommandRegistration {
  CommandRegistration(const std::string& name, Command command) {
    Commands().emplace(name, std::move(command));
  }
};

}  // namespace KlondikeCli
