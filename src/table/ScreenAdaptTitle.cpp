/*
 * Sizes a strip and the panel inside it from one reading of the insets, so that both agree; the
 * two rectangles are handled independently.
 */
#include "ScreenAdaptTitle.h"

#include "RulesLog.h"

namespace Dev::Klondike::Adaptive {

namespace Events = Zara::Dev::Framework;

void ScreenAdaptTitle::OnEnable() {
  Events::EventBusEx::Instance().AddListener(
      Events::Listener<Events::ScreenSafeAreaChangeEvt>(this, &ScreenAdaptTitle::OnSafeAreaChange));
}

void ScreenAdaptTitle::OnDisable() {
  Events::EventBusEx::Instance().RemoveListener(
      Events::Listener<Events::ScreenSafeAreaChangeEvt>(this, &ScreenAdaptTitle::OnSafeAreaChange));
}

void ScreenAdaptTitle::Fit() {
  const CanvasInsets insets = CanvasInsets::Of(*this, adaptive);
  if (!rtf) {
    // A missing strip is only logged; the inner panel is still fitted below.
    Log("rtf == null");
  } else {
    // With a height of 150 and a top inset of 80 the strip becomes 230 units tall.
    const float height = (insets.portrait ? portHeight : landHeight) + insets.top;
    rtf->SetSizeWithCurrentAnchors(Engine::Axis::Vertical, height);
  }
  if (!safeAreaRtf) {
    Log("safeAreaRtf == null");
    return;
  }
  safeAreaRtf->SetOffsetMin({insets.left, 0});
  safeAreaRtf->SetOffsetMax({-insets.right, -insets.top});
}

}  // namespace Dev::Klondike::Adaptive
