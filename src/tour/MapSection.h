// One cell object of the tour map's recycling list: three alternative layouts of stops
// (the tour's first cell, and two mirrored zigzags for the cells after it), each slot with
// a level item and a sight item of which at most one shows, and the trails between them.
// The list tells it which cell to show; layouts are built the first time they are needed.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "LevelItem.h"
#include "MapEntry.h"
#include "MapPath.h"
#include "SightItem.h"
#include "engine/LayoutElement.h"
#include "engine/LoopScrollCell.h"

namespace Dev::Klondike::UI {

class MapController;

enum class MapSectionType : int32_t { Type0 = 0, Type1 = 1, Type2 = 2 };

class MapSection : public GameBehaviour, public Engine::ILoopScrollCell {
 public:
  // A copy shows the same map and builds its own stops.
  std::unique_ptr<Engine::Component> Clone() const override;

  static constexpr float first_height = 498.0f;
  static constexpr float height = 418.0f;
  static constexpr float first_room = 130.0f;
  static constexpr float stop_x = 270.0f;  // stops zigzag this far either side of the middle

  static MapSectionType TypeOf(int cellNumber);
  static float HeightOf(int cellNumber);
  // The three trails' fill amounts: full, except in the tour's final cell, where they end
  // at its last stop.
  static std::array<float, 3> PathFills(bool last, int entryCount);
  // Where slot i of a layout stands, from the cell's centre.
  static Engine::Vector2 SlotPosition(MapSectionType type, int slot);

  // The list's index idx shows cell number count - 1 - idx: the tour climbs the screen.
  void ScrollCellIndex(int idx) override;

  MapController* controller = nullptr;
  Engine::LayoutElement* layoutElement = nullptr;
  MapSectionType type = MapSectionType::Type0;
  int cellNumber = -1;
  bool last = false;

  const std::vector<SightItem*>& sightItems() const { return layouts[Index()].sightItems; }
  const std::vector<LevelItem*>& levelItems() const { return layouts[Index()].levelItems; }
  const std::array<MapPath*, 3>& paths() const { return layouts[Index()].paths; }
  // The shown item of that entry in this cell, or none.
  BaseMapItem* ItemOf(const MapEntry& entry) const;

 private:
  struct Layout {
    Engine::GameObject* root = nullptr;
    std::vector<SightItem*> sightItems;
    std::vector<LevelItem*> levelItems;
    std::array<MapPath*, 3> paths{};
  };

  std::size_t Index() const { return static_cast<std::size_t>(type); }
  Layout& Ensure(MapSectionType wanted);
  void BuildPaths(Layout& layout, MapSectionType wanted);
  void Fill(Layout& layout, const std::vector<MapEntry>& entries);

  std::array<Layout, 3> layouts{};
};

}  // namespace Dev::Klondike::UI
