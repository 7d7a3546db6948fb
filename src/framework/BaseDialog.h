// The base of every dialog: a copy of the template from the dialog's own content bundle
// (the bundle named after the dialog, its layout drawn over "common"), placed in the dialog
// layer of the current screen over a dimming overlay. Closing destroys the copy, removes
// the overlay, gives the bundle back and then runs what the opener attached. Needs the
// scene's GameDialogManager and the bundle manager the application plugs in. Main thread.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "AssetBundleManager.h"
#include "GameBehaviour.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"

namespace Dev::Klondike::UI {

class GameDialogManager;

// A show animation on a dialog's root; closing plays its hide step before the destroy.
class IDialogAnimation {
 public:
  virtual ~IDialogAnimation() = default;
  virtual void Hide(std::function<void()> done) = 0;
};

class BaseDialog : public GameBehaviour {
 public:
  // Dialogs that open without a dimming overlay.
  static inline const std::set<std::string> do_not_dim_dialog{"victorydialog", "newsightdialog",
                                                              "planeanimationdialog"};
  // Plugged in by the application: where bundles come from, and how layouts are built.
  static inline Zara::Dev::AssetBundleManager* bundleManager = nullptr;
  static inline Engine::LayoutOptions layoutOptions;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<BaseDialog>(); }

  Engine::Button* defaultCloseBtn = nullptr;
  Engine::Action<> afterClose;  // run once, after the dialog is gone

  // Opens the dialog of that bundle; none (logged) without a manager or a loadable layout.
  template <class T>
  static T* CreateDialog(const std::string& bundleName) {
    Engine::GameObject* root = BuildFromBundle(bundleName);
    if (!root) return nullptr;
    T* dialog = root->AddComponent<T>();
    Register(*dialog, bundleName);
    return dialog;
  }

  // Overlay or not (the manager also honours do_not_dim_dialog).
  virtual bool BlackOverlay() const { return true; }
  // Closes the dialog, after its hide animation when it has one.
  virtual void Dismiss();
  void DestroyDialog();
  void CloseThenRunAction(std::function<void()> action);
  // A button handler that closes the dialog and then runs the action.
  std::function<void()> CloseThenRunListener(std::function<void()> action);
  Engine::Action<>::Id AppendAfterClose(std::function<void()> action);
  void RemoveAfterClose(Engine::Action<>::Id id) { afterClose.Remove(id); }
  bool IsShowing() const;
  bool IsClosing() const { return closing; }
  const std::string& DialogName() const { return dialogName; }

 protected:
  // Set-up when the dialog object is created: wires defaultCloseBtn. Derived dialogs bind
  // their own fields after calling this.
  void Awake() override;
  // Start-up, the frame after creation, once the opener has configured the dialog.
  void Start() override {}
  // Activation: announces the dialog.
  void OnEnable() override;
  // Deactivation.
  void OnDisable() override {}
  // The first button below this object with that name; none (logged) when missing.
  Engine::Button* BindButton(const std::string& name);

 private:
  static Engine::GameObject* BuildFromBundle(const std::string& bundleName);
  static void Register(BaseDialog& dialog, const std::string& bundleName);

  std::string dialogName;
  bool closing = false;
};

// The descendant with that name, depth first; none when missing.
Engine::GameObject* FindDescendant(Engine::GameObject& root, std::string_view name);

}  // namespace Dev::Klondike::UI
