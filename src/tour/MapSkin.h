// The pictures of the tour map, the home screen and the guidance, taken from the interface
// kit by the application. Any that is missing leaves a plain shape. Shared, read only.
#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

namespace Dev::Klondike {

struct MapSkin {
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;
  SpritePtr levelUnlocked;
  SpritePtr levelLocked;
  SpritePtr levelLatest;
  SpritePtr pointer;
  SpritePtr roundFrame;
  SpritePtr lock;
  SpritePtr info;
  SpritePtr sightPlaceholder;  // the theme's stand-in for a sight picture not there yet
  SpritePtr popup;
  SpritePtr locate;
  SpritePtr spotlight;
  SpritePtr hand;
  SpritePtr playButton;
  SpritePtr mapButton;
  SpritePtr outline;
  SpritePtr intelligence;
  SpritePtr title;
};

// One of the skin's pictures as a new child of parent, centred at pos; it takes no touches.
Engine::Image* AddSkinPicture(Engine::GameObject& parent, const char* name, Engine::Vector2 size,
                              Engine::Vector2 pos, MapSkin::SpritePtr sprite);

}  // namespace Dev::Klondike
