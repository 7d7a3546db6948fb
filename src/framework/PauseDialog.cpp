/*
 * Binds the pause buttons by name and handles two of them itself; replayBtn and mapBtn get no
 * handler here.
 */
#include "PauseDialog.h"

#include "SettingDialog.h"

namespace Dev::Klondike::UI {

void PauseDialog::Awake() {
  BaseDialog::Awake();
  continueBtn = BindButton("continueBtn");
  settingBtn = BindButton("settingBtn");
  replayBtn = BindButton("replayBtn");
  mapBtn = BindButton("mapBtn");
  if (continueBtn) continueBtn->onClick.Add([this] { Dismiss(); });
  if (settingBtn) settingBtn->onClick.Add([] { SettingDialog::Build(); });
}

}  // namespace Dev::Klondike::UI
