/*
 * Wires the sure button, when it is found, to close first and rate afterwards.
 */
#include "RtNormalDialog.h"

namespace Dev::Klondike::UI {

void RtNormalDialog::Awake() {
  RtDialogBase::Awake();
  sureBtn = BindButton("sureBtn");
  if (sureBtn) sureBtn->onClick.Add([this] { CloseThenRunAction([] { DoRate(); }); });
}

}  // namespace Dev::Klondike::UI
