// The dialog that shows the plane flight to a newly reached sight, without dimming the
// screen. Passes the plane's middle and end on to the opener's actions, and closes itself
// once the plane has landed. Main thread only.
#pragma once

#include <functional>

#include "BaseDialog.h"
#include "PlaneAnimation.h"

namespace Dev::Klondike::UI {

class PlaneAnimationDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "planeanimationdialog";

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<PlaneAnimationDialog>();
  }
  static PlaneAnimationDialog* Build() { return CreateDialog<PlaneAnimationDialog>(bundle_name); }

  void SetSight(const Sight& sight);

  PlaneAnimation* planeAnimation = nullptr;
  std::function<void()> onMiddle;    // half way: the screen behind changes
  std::function<void()> onComplete;  // the plane is gone; the dialog closes after it

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike::UI
