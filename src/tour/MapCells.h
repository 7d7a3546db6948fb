// The tour map's cells: the catalogue's levels in order with every sight but the very
// first standing in front of its levels, cut into a first cell of 4 entries and cells of 5
// after it. Pure data over the catalogue; no engine.
#pragma once

#include <memory>
#include <vector>

#include "MapEntry.h"

namespace Dev::Klondike {

class Level;
class Theme;

class MapCells {
 public:
  static constexpr int first_cell_size = 4;
  static constexpr int cell_size = 5;

  using Cells = std::vector<std::vector<MapEntry>>;

  static Cells Build(const std::vector<std::unique_ptr<Theme>>& themes,
                     const std::vector<std::unique_ptr<Level>>& levels);
  // The first cell that holds the entry; 0 when none does.
  static int GetCellIndex(const Cells& cells, const MapEntry& entry);
};

}  // namespace Dev::Klondike
