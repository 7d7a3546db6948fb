/*
 * Turns command-line text and state files into checked values, and reports each problem as a
 * UsageError for bad arguments or a FileError for bad files. Commands peel their options off a
 * mutable argument list with TakeOption and TakeFlag, then treat whatever is left as positional or
 * unexpected. LoadGame and WriteGame are the two ends of a command's work on a saved game.
 */
#include "CliSupport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "AtomicFile.h"
#include "BoardDataProvider.h"
#include "RulesLog.h"

namespace KlondikeCli {

using Dev::Klondike::KlondikeGame;

// The whole text has to be consumed: "12x" parses as 12 but stops at the x and is refused. Leading
// spaces, a plus sign and values too big for long long are refused too. Both bounds are inclusive.
long long ParseNumber(const std::string& text, const std::string& what, long long min,
                      long long max) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
      value > max) {
    throw UsageError(what + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + text + "'");
  }
  return value;
}

Dev::Klondike::DrawMode ParseDraw(const std::string& text) {
  if (text != "1" && text != "3") throw UsageError("--draw must be 1 or 3, not '" + text + "'");
  return text == "1" ? Dev::Klondike::DrawMode::One : Dev::Klondike::DrawMode::Three;
}

// The count is checked before the ids, so a short text and a duplicated id get different messages.
std::vector<int> ParseBoardText(const std::string& text) {
  const auto board = Dev::Klondike::BoardDataProvider::ConvertBoard(text);
  if (!board) throw UsageError("the board text must be card ids separated by '|'");
  if (board->size() != KlondikeGame::kCardCount) {
    throw UsageError("the board text holds " + std::to_string(board->size()) +
                     " ids; a deal has 52");
  }
  if (!KlondikeGame::IsValidBoard(*board)) {
    throw UsageError("the board text must hold each card id 1..52 exactly once");
  }
  return *board;
}

std::unique_ptr<KlondikeGame> LoadGame(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) throw FileError("no such file: " + path);
  const auto text = Dev::Klondike::ReadWholeFile(path);
  if (!text) throw FileError("cannot read " + path);
  std::string reason;
  // Each logged line overwrites the last, so reason ends up holding the final one.
  Dev::Klondike::SetLogSink([&](std::string_view line) { reason = line; });
  auto game = std::make_unique<KlondikeGame>();
  game->RestoreFromText(*text);
  Dev::Klondike::SetLogSink(nullptr);
  // RestoreFromText is judged by its effect: a board still empty afterwards means the text held no
  // usable deal.
  if (game->IsEmpty()) {
    throw FileError(path + " holds no playable game" + (reason.empty() ? "" : " (" + reason + ")"));
  }
  return game;
}

void WriteGame(KlondikeGame& game, const std::string& path) {
  if (path.empty()) {
    std::cout << game.ToJson().dump() << "\n";
    return;
  }
  if (!game.Save(path)) throw FileError("cannot write " + path);
}

// Only the first occurrence is taken, so a repeated option stays in args for the caller's leftover
// check. The next argument is the value whatever it looks like: "-o --draw 3" yields "--draw" and
// leaves "3".
std::optional<std::string> TakeOption(Arguments& args, const std::string& name) {
  const auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return std::nullopt;
  if (it + 1 == args.end()) throw UsageError(name + " needs a value");
  std::string value = *(it + 1);
  args.erase(it, it + 2);
  return value;
}

bool TakeFlag(Arguments& args, const std::string& name) {
  const auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

}  // namespace KlondikeCli
