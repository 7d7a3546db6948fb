// show: the board for a human, each pile bottom to top.
#include <iomanip>
#include <iostream>

#include "CliSupport.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;

void PrintPile(const std::string& name, const Pile& pile) {
  // setw pads just the next item, so names of up to seven letters put their colons in one column;
  // std::left stays set on the stream.
  std::cout << std::left << std::setw(7) << name << ":";
  for (const Card* card : pile) {
    std::cout << ' ' << (card->faceUp ? card->ToString() : "(" + card->ToString() + ")");
  }
  std::cout << "\n";
}

int RunShow(const Arguments& args) {
  if (args.size() != 1) throw UsageError("show takes one state file");
  const auto game = LoadGame(args[0]);
  std::cout << "draw " << game->draw << "   score " << game->score << "   time " << game->time
            << "s   level " << game->levelId << (game->complete ? "   complete" : "") << "\n";
  std::cout << "moves " << game->MoveCount() << "   history " << game->opHistory.size()
            << "   magic " << game->useMagicCount << "   shuffle " << game->shuffleCount
            << "   hint " << game->hintCount << "   undo " << game->undoCount << "\n";
  std::cout << "piles bottom to top, (x) face down\n";
  PrintPile("stock", game->stock);
  PrintPile("waste", game->waste);
  // Labels count from 1 while the arrays count from 0: foundations[0] prints as F1.
  for (int i = 0; i < kFoundationCount; ++i)
    PrintPile("F" + std::to_string(i + 1), game->foundations[i]);
  for (int i = 0; i < kTableauCount; ++i) PrintPile("T" + std::to_string(i + 1), game->tableaus[i]);
  return kExitOk;
}

// RunShow is local to this file, so this object, built when the program starts, is its one way to
// be reached.
const CommandRegistration registration{"show", {"show FILE", RunShow}};

}  // namespace
}  // namespace KlondikeCli
