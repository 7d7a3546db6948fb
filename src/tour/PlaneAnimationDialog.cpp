#include "PlaneAnimationDialog.h"

#include "engine/GameObject.h"

namespace Dev::Klondike::UI {

void PlaneAnimationDialog::Awake() {
  BaseDialog::Awake();
  Engine::GameObject* plane = FindDescendant(*gameObject(), "planeAnimation");
  if (!plane) {
    PLog("plane animation dialog: its layout has no planeAnimation");
    return;
  }
  planeAnimation = plane->AddComponent<PlaneAnimation>();
  planeAnimation->onMiddle = [this] { SafeInvoke(onMiddle); };
  // Nothing is left to see once the plane is gone, so the dialog does not wait for the
  // opener to close it.
  planeAnimation->onComplete = [this] {
    SafeInvoke(onComplete);
    Dismiss();
  };
}

void PlaneAnimationDialog::SetSight(const Sight& sight) {
  if (planeAnimation) planeAnimation->SetSight(sight);
}

}  // namespace Dev::Klondike::UI
