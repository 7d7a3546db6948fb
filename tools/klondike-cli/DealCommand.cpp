// deal: writes a new deal as a saved game.
#include "CliSupport.h"
#include "GameInProgress.h"
#include "Pcg32.h"

namespace KlondikeCli {
namespace {

// Card ids start at 1, so index 0 holds card 1 and index 51 holds card 52.
std::vector<int> IdentityBoard() {
  std::vector<int> board(Dev::Klondike::KlondikeGame::kCardCount);
  for (std::size_t i = 0; i < board.size(); ++i) board[i] = static_cast<int>(i) + 1;
  return board;
}

int RunDeal(const Arguments& arguments) {
  // The options are removed from a copy because the caller's list is const; anything still there
  // after the last Take call is an error.
  Arguments args = arguments;
  const std::optional<std::string> out = TakeOption(args, "-o");
  const std::optional<std::string> drawText = TakeOption(args, "--draw");
  const std::optional<std::string> seed = TakeOption(args, "--seed");
  const std::optional<std::string> boardText = TakeOption(args, "--board");
  const bool identity = TakeFlag(args, "--identity");
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  // Counts the deal sources given: none gives 0 and two give 2, both refused. Exactly one of the
  // three branches below therefore fills board.
  if (int(identity) + int(seed.has_value()) + int(boardText.has_value()) != 1) {
    throw UsageError("give exactly one of --identity, --seed N, --board TEXT");
  }
  std::vector<int> board;
  if (identity) board = IdentityBoard();
  if (boardText) board = ParseBoardText(*boardText);
  if (seed) {
    // The seed is limited to the unsigned 32-bit range.
    Dev::Klondike::Pcg32 random(
        static_cast<uint64_t>(ParseNumber(*seed, "--seed", 0, 4294967295LL)));
    board = Dev::Klondike::KlondikeGame::RandomBoard(random);
  }
  // The GameInProgress is a temporary that works on game and is gone after the statement; the deal
  // stays in game for WriteGame, which prints it when no -o was given.
  Dev::Klondike::KlondikeGame game;
  Dev::Klondike::GameInProgress(game).NewDeal(
      board, drawText ? ParseDraw(*drawText) : Dev::Klondike::DrawMode::One);
  WriteGame(game, out.value_or(""));
  return kExitOk;
}

const CommandRegistration registration{
    "deal", {"deal (--identity | --seed N | --board TEXT) [--draw 1|3] [-o FILE]", RunDeal}};

}  // namespace
}  // namespace KlondikeCli
