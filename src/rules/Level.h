// One playable deal of the tour: its number, its encoded board and its draw mode, with
// the player's progress flags. The tour catalogue owns the levels and links them to their
// sights; the board only reads a level through the catalogue lookup it is handed.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Dev::Klondike {

class Sight;

class Level {
 public:
  Level(int32_t id, std::vector<int32_t> board, int32_t draw)
      : id(id), board(std::move(board)), draw(draw) {}

  int32_t id = 0;
  std::vector<int32_t> board;  // encoded; the board codec decodes it before dealing
  int32_t draw = 1;
  bool isLocked = true;
  bool isCompleted = false;
  Sight* parent = nullptr;  // set by the tour catalogue
};

// The level at a catalogue position, or none outside the catalogue.
using LevelCatalogue = std::function<const Level*(int32_t levelId)>;

}  // namespace Dev::Klondike
