// What the tour map's stops have in common: their rectangle and their button, which the
// pointer and the map's click handling use. Main thread only.
#pragma once

#include "GameBehaviour.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike::UI {

class BaseMapItem : public GameBehaviour {
 public:
  Engine::RectTransform* rtf = nullptr;
  Engine::Button* btn = nullptr;
};

}  // namespace Dev::Klondike::UI
