// Helpers shared by the commands: reading numbers and options, loading and writing the
// state file (a saved game), and parsing plain board texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "DrawMode.h"
#include "KlondikeGame.h"

namespace KlondikeCli {

// Whole decimal number or a UsageError naming what was expected.
long long ParseNumber(const std::string& text, const std::string& what, long long min,
                      long long max);
Dev::Klondike::DrawMode ParseDraw(const std::string& text);

// A plain board text: 52 distinct card ids separated by '|'.
std::vector<int> ParseBoardText(const std::string& text);

// A restored board or a FileError; a file without a deal counts as damaged.
std::unique_ptr<Dev::Klondike::KlondikeGame> LoadGame(const std::string& path);
// Writes the board to path, or to standard output when path is empty.
void WriteGame(Dev::Klondike::KlondikeGame& game, const std::string& path);

// Takes "-o FILE" out of the arguments and returns FILE, if present.
std::optional<std::string> TakeOption(Arguments& args, const std::string& name);
bool TakeFlag(Arguments& args, const std::string& name);

}  // namespace KlondikeCli
