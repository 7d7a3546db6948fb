// klondike: the game.
#include <iostream>

#include "KlondikeApp.h"

// No options and an empty error print the usage to standard output and return 0; an error goes to
// standard error with 2.
int main(int argc, char** argv) {
  std::string error;
  const auto options = Dev::Klondike::AppOptions::Parse(argc, argv, error);
  if (!options) {
    if (!error.empty()) std::cerr << "klondike: " << error << "\n";
    (error.empty() ? std::cout : std::cerr) << Dev::Klondike::AppOptions::Usage();
    return error.empty() ? 0 : 2;
  }
  return Dev::Klondike::RunKlondike(*options);
}
