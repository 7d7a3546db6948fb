// Keeps a screen panel inside the safe area: its edges sit the insets (in canvas units)
// in from the screen's, with an extra strip off the top per orientation. Fits when it
// starts and on every safe-area change while active. Main thread only.
#pragma once

#include "AdaptiveMgr.h"
#include "EasyBehaviour.h"
#include "GameEvents.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike::Adaptive {

// The safe-area insets of the screen in canvas units: left, top, right, bottom.
struct CanvasInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool portrait = true;
  static CanvasInsets Of(const Engine::Component& on, const AdaptiveMgr* adaptive);
};

class ScreenAdaptPanel : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ScreenAdaptPanel>(); }

  Engine::RectTransform* safeAreaRtf = nullptr;
  float portOffset = 0;
  float landOffset = 0;
  const AdaptiveMgr* adaptive = nullptr;

  void Fit();

 protected:
  void Start() override { Fit(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSafeAreaChange(const Zara::Dev::Framework::ScreenSafeAreaChangeEvt&) { Fit(); }
};

}  // namespace Dev::Klondike::Adaptive
