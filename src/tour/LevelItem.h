// A level's stop on the tour map: a round button in one of three looks (the latest level,
// a locked one, any other) with the level's number. The map wires its button and refills
// it as cells recycle. Main thread only.
#pragma once

#include <memory>

#include "BaseMapItem.h"
#include "Level.h"
#include "MapSkin.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {

class LevelItem : public BaseMapItem {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<LevelItem>(); }

  static constexpr float size = 128.0f;

  // A hidden item under parent centred at pos.
  static LevelItem& Create(Engine::GameObject& parent, Engine::Vector2 pos, const MapSkin& skin);

  void SetLevel(Level* value);
  // The look from the level's progress and the tour's latest level.
  void UpdateItem();

  Engine::Image* img = nullptr;
  Engine::Text* levelTxt = nullptr;
  MapSkin::SpritePtr unlockedSprite;
  MapSkin::SpritePtr lockedSprite;
  MapSkin::SpritePtr latestSprite;
  Level* level = nullptr;
};

}  // namespace Dev::Klondike::UI
