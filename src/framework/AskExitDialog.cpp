/*
 * Looks up an open exit dialog and wires the ok button.
 */
#include "AskExitDialog.h"

#include "GameDialogManager.h"

namespace Dev::Klondike::UI {

bool AskExitDialog::IsDialogShowing() {
  const GameDialogManager* manager = GameDialogManager::Instance();
  return manager && manager->FindDialog(bundle_name) != nullptr;
}

void AskExitDialog::Awake() {
  BaseDialog::Awake();
  okBtn = BindButton("okBtn");
  // onConfirm is read at the click, so it may be set after Awake.
  if (okBtn) okBtn->onClick.Add([this] { CloseThenRunAction(onConfirm); });
}

}  // namespace Dev::Klondike::UI
