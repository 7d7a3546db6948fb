// One stop of the tour map: a level or a sight of the catalogue (exactly one is set).
// Borrowed from the level catalogue, which outlives the map.
#pragma once

namespace Dev::Klondike {

class Level;
class Sight;

struct MapEntry {
  Level* level = nullptr;
  Sight* sight = nullptr;

  bool operator==(const MapEntry&) const = default;
};

}  // namespace Dev::Klondike
