// The grid of sight thumbnails in a theme list item: one item per sight made from the
// thumbnail template (a child named "SightListItem", set in the design), rows of up to
// five, or of four when there are more, each row centred. Owns the items it makes.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "GameBehaviour.h"
#include "SightListItem.h"

namespace Dev::Klondike {

class SightList : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<SightList>(); }

  void Setup(const std::vector<Sight*>& sights, const GameTheme* theme);
  void UpdateList();
  void UpdateUI();
  SightListItem* Pick(int i) const;
  const std::vector<SightListItem*>& AllButtons() const { return items; }
  // Columns and rows the grid takes for n items.
  static int Columns(int n) { return n <= 5 ? n : 4; }
  static int Rows(int n) { return n <= 0 ? 0 : (n + Columns(n) - 1) / Columns(n); }

  Engine::GameObject* itemTemplate = nullptr;
  std::vector<SightListItem*> items;
  float spacing = 20;
  float itemWidth = 183;
  float itemHeight = 330;

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike
