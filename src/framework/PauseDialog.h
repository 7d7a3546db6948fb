// The pause dialog of the play screen: continue closes it, settings opens the settings
// dialog over it, and the replay and map buttons are wired by the play screen. Main thread.
#pragma once

#include "BaseDialog.h"

namespace Dev::Klondike::UI {

class PauseDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "pausedialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PauseDialog>(); }
  static PauseDialog* Build() { return CreateDialog<PauseDialog>(bundle_name); }

  Engine::Button* continueBtn = nullptr;
  Engine::Button* settingBtn = nullptr;
  Engine::Button* replayBtn = nullptr;
  Engine::Button* mapBtn = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike::UI
