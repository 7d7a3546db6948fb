// The scrolling list of the theme list screen: one item per theme of the catalogue, in
// order, from the item template (set in the design), and the closing "more" item for
// the levels past the last theme, stacked down the scroll content. Owns the items it
// makes. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "ThemeListItem.h"

namespace Dev::Klondike {

class ThemeList : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ThemeList>(); }

  void Setup(const Config& catalogue, const GameTheme* pictures);
  ThemeListItem* Pick(int i) const;
  const std::vector<ThemeListItem*>& AllButtons() const { return items; }
  void UpdateUI();
  // Stacks the items down the content from the top.
  void UpdateLayout();

  Engine::GameObject* itemTemplate = nullptr;
  Engine::RectTransform* content = nullptr;
  std::vector<std::shared_ptr<const Engine::Sprite>> bgImgs;  // handed to every item
  std::vector<ThemeListItem*> items;
  ThemeListItem* more = nullptr;

 private:
  ThemeListItem* MakeItem(const std::string& name);
};

}  // namespace Dev::Klondike
