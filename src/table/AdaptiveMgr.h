// Watches the screen's safe area (the part no notch, rounded corner or system bar covers)
// and announces every change on the event bus late in the frame, so that panels fitted to
// it re-fit. One per application, on the root canvas. Main thread only.
#pragma once

#include "EasyBehaviour.h"
#include "engine/Rect.h"
#include "engine/SafeArea.h"

namespace Dev::Klondike::Adaptive {

class AdaptiveMgr : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<AdaptiveMgr>(); }

  // The device's safe area; on the desktop the whole window unless insets are set.
  Engine::SafeArea safeArea;

  // The safe area of the current screen, in pixels from the lower left.
  Engine::Rect SafeRect() const;
  // Insets in pixels.
  float BottomGap() const { return SafeRect().y; }
  float LeftGap() const { return SafeRect().x; }
  float RightGap() const;
  float TopGap() const;
  const Engine::Rect& Remembered() const { return remembered; }

 protected:
  void LateUpdate() override;

 private:
  Engine::Rect remembered;  // all zero until the first frame
};

}  // namespace Dev::Klondike::Adaptive
