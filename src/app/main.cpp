// klondike: the game.
#include <iostream>

#include "KlondikeApp.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = Dev::Klondike::AppOptions::Parse(argc, argv, error);
  if (!options) {
    if (!error.empty()) std::cerr << "klondike: " << error << "\n";
    (error.empty() ? std::cout : std::cerr)
        << "usage: klondike [--table] [--level-text FILE --level ID] [--offscreen] [--size WxH] "
           "[--frames N] [--screenshot FILE] [--seed N]\n"
        << "                [--draw 1|3] [--left-hand] [--play \"tap:ID drop:ID:TYPE stock undo "
           "new hint wand shuffle auto ...\"] [--report] [--lang CODE]\n"
        << "                [--script FILE] [--screenshot-dir DIR]\n"
        << "                [--safe-area LEFT,TOP,RIGHT,BOTTOM] [--data-dir DIR] [--cache-dir DIR] "
           "[--assets-dir DIR]\n"
        << "keys in the window: Ctrl+Z undo, H hint, W wand, S shuffle, A automatic completion\n";
    return error.empty() ? 0 : 2;
  }
  return Dev::Klondike::RunKlondike(*options);
}
