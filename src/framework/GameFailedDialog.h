// Shown when no move is left: the magic wand and replay buttons, which the play screen
// wires. Main thread only.
#pragma once

#include "BaseDialog.h"

namespace Dev::Klondike::UI {

class GameFailedDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "gamefaileddialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameFailedDialog>(); }
  static GameFailedDialog* Build() { return CreateDialog<GameFailedDialog>(bundle_name); }

  Engine::Button* magicBtn = nullptr;
  Engine::Button* replayBtn = nullptr;

 protected:
  void Awake() override {
    BaseDialog::Awake();
    magicBtn = BindButton("magicBtn");
    replayBtn = BindButton("replayBtn");
  }
};

}  // namespace Dev::Klondike::UI
