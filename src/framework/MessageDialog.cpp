/*
 * Fills the dialog's two controls from its template by name and tolerates either one being absent.
 */
#include "MessageDialog.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {

void MessageDialog::Awake() {
  BaseDialog::Awake();
  if (Engine::GameObject* message = FindDescendant(*gameObject(), "messageTxt"))
    messageTxt = message->GetComponent<Engine::Text>();
  confirmBtn = BindButton("confirmBtn");
  // onConfirm is read at the click, so it can be set after Awake.
  if (confirmBtn) confirmBtn->onClick.Add([this] { CloseThenRunAction(onConfirm); });
}

void MessageDialog::SetMessage(const std::string& text) {
  if (messageTxt) messageTxt->SetText(text);
}

}  // namespace Dev::Klondike::UI
