// The tools of the play screen's tool bar as one table: each entry names the tool's item
// in the screen's layout, its price in coins, the player's count it uses first, and the
// screen's handler of a tap. A new tool is one more entry (and its item in the layout).
// Data only; main thread only.
#pragma once

#include <array>
#include <cstddef>

#include "InsufficientCoinType.h"

namespace Engine {
class Button;
}

namespace Dev::Klondike {

class GameData;
class PlayScene;

struct ToolBarEntry {
  InsufficientCoinType type;
  const char* name;  // object name of the tool's item in the layout
  int price;
  int (GameData::*count)() const;
  void (GameData::*setCount)(int);
  void (PlayScene::*handler)();
  Engine::Button* PlayScene::*button;  // where the screen keeps the tool's button
};

// In the bar's order for the right hand; the left hand mirrors it.
const std::array<ToolBarEntry, 4>& ToolBarEntries();
// The place of a tool in the table; an unknown type falls back to undo, the cheapest.
std::size_t ToolBarIndexOf(InsufficientCoinType type);
const ToolBarEntry& ToolBarEntryOf(InsufficientCoinType type);

}  // namespace Dev::Klondike
