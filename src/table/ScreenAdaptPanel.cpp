/*
 * CanvasInsets::Of reads the gaps and the orientation afresh on each call, and Fit writes them as
 * rectangle offsets, so a repeated Fit adds nothing up.
 */
#include "ScreenAdaptPanel.h"

#include "RulesLog.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Dev::Klondike::Adaptive {

namespace Events = Zara::Dev::Framework;

CanvasInsets CanvasInsets::Of(const Engine::Component& on, const AdaptiveMgr* adaptive) {
  CanvasInsets insets;
  const Engine::Vector2 screen = on.world().screenSize();
  insets.portrait = screen.y >= screen.x;
  // Without a manager the insets stay zero, but the orientation is already set.
  if (!adaptive) return insets;
  const Engine::Canvas* canvas = on.gameObject()->GetComponentInParent<Engine::Canvas>();
  // Gaps are divided by the canvas scale: a gap of 120 at scale 1.5 gives 80 units. No canvas, or
  // a scale of zero, counts as 1, which avoids a division by zero.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  insets.left = adaptive->LeftGap() / scale;
  insets.top = adaptive->TopGap() / scale;
  insets.right = adaptive->RightGap() / scale;
  insets.bottom = adaptive->BottomGap() / scale;
  return insets;
}

void ScreenAdaptPanel::OnEnable() {
  Events::EventBusEx::Instance().AddListener(
      Events::Listener<Events::ScreenSafeAreaChangeEvt>(this, &ScreenAdaptPanel::OnSafeAreaChange));
}

void ScreenAdaptPanel::OnDisable() {
  Events::EventBusEx::Instance().RemoveListener(
      Events::Listener<Events::ScreenSafeAreaChangeEvt>(this, &ScreenAdaptPanel::OnSafeAreaChange));
}

void ScreenAdaptPanel::Fit() {
  if (!safeAreaRtf) {
    Log("safeAreaRtf == null");
    return;
  }
  const CanvasInsets insets = CanvasInsets::Of(*this, adaptive);
  const float extra = insets.portrait ? portOffset : landOffset;
  safeAreaRtf->SetOffsetMin({insets.left, insets.bottom});
  // Offsets at the maximum corner point inward when negative: top 80 with an extra 20 gives -100.
  safeAreaRtf->SetOffsetMax({-insets.right, -(insets.top + extra)});
}

}  // namespace Dev::Klondike::Adaptive
