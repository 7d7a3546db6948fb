// A title strip at the top of a screen that grows by the safe area's top inset, so its
// contents sit below a notch while its background runs under it; its inner panel keeps
// clear of the side and top insets. Fits when it starts and on every safe-area change.
#pragma once

#include "ScreenAdaptPanel.h"

namespace Dev::Klondike::Adaptive {

class ScreenAdaptTitle : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ScreenAdaptTitle>(); }

  Engine::RectTransform* safeAreaRtf = nullptr;  // the inner panel
  Engine::RectTransform* rtf = nullptr;          // the strip itself; its own rectangle when unset
  float portHeight = 0;
  float landHeight = 0;
  const AdaptiveMgr* adaptive = nullptr;

  void Fit();

 protected:
  void Awake() override {
    if (!rtf) rtf = &rectTransform();
  }
  void Start() override { Fit(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSafeAreaChange(const Zara::Dev::Framework::ScreenSafeAreaChangeEvt&) { Fit(); }
};

}  // namespace Dev::Klondike::Adaptive
