// The pictures of the table on the play screen (the controls take theirs from the screen's
// layout), taken from the common bundle by whoever builds the screen. Every picture is optional:
// without one the screen draws a plain shape in its place.
#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace Dev::Klondike {

struct PlaySceneSkin {
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;
  SpritePtr ghostGlow, stockHighlight, cardHighlight, spark, wand;
  SpritePtr pileFrame, pileFoundation, pileStock;
};

}  // namespace Dev::Klondike
