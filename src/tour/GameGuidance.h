// The first-play guidance over the tour map: the spotlight on a stop, a pointing hand and
// a play button beside it. The play button hides the guidance and runs onPlayAction.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "GuidanceCircle.h"
#include "engine/Button.h"

namespace Dev::Klondike::UI {

class GameGuidance : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameGuidance>(); }

  // A hidden guidance layer stretched over parent.
  static GameGuidance& Create(Engine::GameObject& parent, const MapSkin& skin);

  void ShowGuide(Engine::RectTransform* targetRect, Engine::RectTransform* target);
  void HideGuide();
  void OnPlayBtnClick();
  bool IsShowing() const { return guidanceCircle->IsShowing(); }

  GuidanceCircle* guidanceCircle = nullptr;
  Engine::RectTransform* firstEnterGuideRtf = nullptr;
  Engine::Button* playBtn = nullptr;
  std::function<void()> onPlayAction;

 protected:
  void LateUpdate() override;

 private:
  Engine::RectTransform* target = nullptr;
  Engine::RectTransform* handRtf = nullptr;
};

}  // namespace Dev::Klondike::UI
