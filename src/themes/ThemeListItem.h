// One entry of the theme list: a theme's banner (its background kind, name, level range
// and a medal once every level is completed) over the grid of its sights, or the closing
// "more" entry for the levels past the last theme. Binds its children by name (bgImg,
// titleTxt, levelRangeTxt, medalImg, sightList). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "SightList.h"
#include "ThemeListType.h"
#include "engine/Text.h"

namespace Dev::Klondike {

class ThemeListItem : public GameBehaviour {
 public:
  static constexpr float banner_height = 240;
  static constexpr float grid_gap = 30;
  static constexpr float bottom_gap = 40;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ThemeListItem>(); }

  void SetTheme(const Theme* shown, const GameTheme* pictures);
  // The levels beyond the last theme, first and last.
  void SetLevels(const Level* first, const Level* last);
  void UpdateItem();
  // The banner and the grid below it.
  float Height() const;

  Engine::Image* bgImg = nullptr;
  Engine::Text* titleTxt = nullptr;
  Engine::Text* levelRangeTxt = nullptr;
  Engine::Image* medalImg = nullptr;
  std::vector<std::shared_ptr<const Engine::Sprite>> bgImgs;  // by the theme's background kind
  SightList* sightList = nullptr;
  const Theme* theme = nullptr;
  ThemeListType type = ThemeListType::Normal;

 protected:
  void Awake() override;

 private:
  void SetBackground(int kind);
  void SetRange(int firstLevelId, int lastLevelId);
};

}  // namespace Dev::Klondike
