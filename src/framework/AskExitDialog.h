// The dialog that asks whether to leave the game: its ok button closes it and then runs
// onConfirm (the game context saves and quits); its close button and the back key cancel.
#pragma once

#include <functional>

#include "BaseDialog.h"

namespace Dev::Klondike::UI {

class AskExitDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "askexitdialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<AskExitDialog>(); }

  static AskExitDialog* Build() { return CreateDialog<AskExitDialog>(bundle_name); }
  // An exit dialog is open in the current scene's manager.
  static bool IsDialogShowing();

  Engine::Button* okBtn = nullptr;
  std::function<void()> onConfirm;

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike::UI
