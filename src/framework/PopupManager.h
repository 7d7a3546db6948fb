// Small speech-bubble popups over a screen, one at a time: the lock message of a map stop,
// pointing from whichever side leaves it room. A catch-all layer under the popup closes it
// on any touch elsewhere. Owns its popup objects. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "GameBehaviour.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {

struct LockPopup {
  Engine::GameObject* root = nullptr;
  Engine::Text* contentTxt = nullptr;
};

class PopupManager : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PopupManager>(); }

  // A popup layer stretched over parent, drawn above its earlier children.
  static PopupManager& Create(Engine::GameObject& parent,
                              std::shared_ptr<const Engine::Sprite> bubble);

  // Shows the lock text by the anchor; the bubble opens towards the middle of the screen.
  void ShowLock(const Engine::RectTransform& anchor, const std::string& text);
  void HidePopup();
  bool IsShowing() const { return currentPopupObj != nullptr; }
  std::string ShownText() const;

  LockPopup lockLeft;   // opens to the anchor's left
  LockPopup lockRight;  // opens to the anchor's right
  Engine::Button* btn = nullptr;
  Engine::GameObject* currentPopupObj = nullptr;

 private:
  LockPopup* current = nullptr;
  Engine::RectTransform* anchorPoint = nullptr;
};

}  // namespace Dev::Klondike::UI
