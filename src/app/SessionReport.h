// The end state of a run as one JSON object, for tests, bug reports and reviews: the scene
// and screen showing, the open dialogs, the buttons a tap reaches, the player's counts,
// the tour position, the board and how much of the script was played.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Dev::Klondike {

class PlayScene;

struct SessionReport {
  static nlohmann::ordered_json Make(Engine::World& world, std::size_t played, std::size_t total);
  // Card objects standing where the board says their cards belong.
  static int CountPlacedCards(const PlayScene& play);
};

}  // namespace Dev::Klondike
