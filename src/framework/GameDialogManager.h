// The dialogs of the current scene: their layer, the dimming overlays stacked under them,
// the open dialogs in the order they were created, and the back key's rule of closing the
// most recent one. The newest manager is the instance; each scene has its own, and its
// dialogs and overlays end with it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "PersistentSingleton.h"
#include "engine/Action.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike::UI {

class BaseDialog;

class GameDialogManager : public Zara::Dev::HoldLastComponent<GameDialogManager> {
 public:
  static constexpr float overlay_alpha = 0.7f;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<GameDialogManager>();
  }

  Engine::GameObject* parentTf = nullptr;                  // the layer dialogs and overlays go into
  float duration = 0.3f;                                   // the overlay's fade-in
  std::vector<Engine::WeakRef<Engine::GameObject>> stack;  // overlays, last on top
  std::vector<BaseDialog*> dialogList;                     // open dialogs, oldest first
  int blackOverlayCount = 0;                               // never below 0

  // A positive count adds one fading overlay; zero or less removes the top one at once.
  void DecideBlackOverlay(int count);
  int GetDialogCount() const { return blackOverlayCount; }
  void AddDialog(BaseDialog* dialog);
  void RemoveDialog(BaseDialog* dialog);
  // Closes the most recent dialog, dimmed or not.
  void OnBackPressed();
  // An open dialog of that bundle name, or none.
  BaseDialog* FindDialog(const std::string& name) const;
  // The open dialogs' names, oldest first.
  std::vector<std::string> DialogNames() const;
  // Something is opening or closing: an overlay fading in, a dialog's root animating, or a
  // close not finished yet.
  bool IsAnimating() const;

  // Finishes a close once the dialog's object is gone: gives its bundle back, runs its
  // afterClose and announces the close.
  void FinishClose(Engine::WeakRef<Engine::GameObject> dialog, std::string name,
                   Engine::Action<> afterClose);

 private:
  Engine::Routine FinishCloseWhenGone(Engine::WeakRef<Engine::GameObject> dialog, std::string name,
                                      Engine::Action<> afterClose);

  std::vector<Engine::Tween> fades;
  int closesInFlight = 0;
};

}  // namespace Dev::Klondike::UI
