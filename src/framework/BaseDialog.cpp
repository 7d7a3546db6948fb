/*
 * Opens a dialog from its bundle and closes it again, keeping the overlay and the bundle in
 * balance. Opening loads the bundle, raises the overlay unless the name is exempt, builds the
 * layout, and then Register records the name and hands the dialog to the manager. Closing runs
 * through Dismiss, which waits for a hide animation if there is one, to DestroyDialog, which
 * lowers the overlay and passes afterClose to the manager.
 */
#include "BaseDialog.h"

#include "GameDialogManager.h"
#include "GameEvents.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

// Fills the one shared event object, so all three fields are set each time; otherwise values of
// the previous announcement would remain.
void Announce(bool show, int count, const std::string& name) {
  auto& event = Zara::Dev::Framework::DialogEvent::shared();
  event.showDialog = show;
  event.dialogCount = count;
  event.dialogName = name;
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(event);
}

}  // namespace

// Searches a child's whole subtree before its next sibling, and does not test the root itself.
Engine::GameObject* FindDescendant(Engine::GameObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    Engine::GameObject* child = root.GetChild(i);
    if (child->name() == name) return child;
    if (Engine::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

Engine::GameObject* BaseDialog::BuildFromBundle(const std::string& bundleName) {
  GameDialogManager* manager = GameDialogManager::Instance();
  if (!manager || !manager->parentTf || !bundleManager) {
    Engine::Log::Error("dialog " + bundleName + " refused: no dialog manager or bundle manager");
    return nullptr;
  }
  Zara::Dev::Bundle* bundle = bundleManager->LoadBundle(bundleName);
  if (!bundle || bundle->AssetPaths().empty()) {
    Engine::Log::Error("dialog " + bundleName + " refused: its bundle has no template");
    bundleManager->Unload(bundleName);
    return nullptr;
  }
  const bool dim = !do_not_dim_dialog.contains(bundleName);
  if (dim) manager->DecideBlackOverlay(1);
  Engine::LayoutOptions options = layoutOptions;
  options.defaultBundle = bundleName;
  Engine::LayoutLoader loader(manager->world(), options);
  auto read = [bundle](std::string_view path) { return bundle->Read(path); };
  // The first asset path serves as the layout. The reader borrows the bundle pointer, so the
  // bundle must stay loaded during the build.
  auto built = loader.LoadAsset(read, bundle->AssetPaths().front(), manager->parentTf);
  if (!built) {
    Engine::Log::Error("dialog " + bundleName + " refused: " + built.Error());
    // No dialog exists yet whose closing would undo these steps, so the overlay and the bundle
    // taken above are given back here.
    if (dim) manager->DecideBlackOverlay(-1);
    bundleManager->Unload(bundleName);
    return nullptr;
  }
  return built.Value();
}

void BaseDialog::Register(BaseDialog& dialog, const std::string& bundleName) {
  dialog.gameObject()->SetName(bundleName);
  // DestroyDialog looks this name up in do_not_dim_dialog, so it must equal the name
  // BuildFromBundle used, or the overlay count would drift.
  dialog.dialogName = bundleName;
  GameDialogManager::Instance()->AddDialog(&dialog);
}

void BaseDialog::Awake() {
  if (Engine::GameObject* close = FindDescendant(*gameObject(), "defaultCloseBtn"))
    defaultCloseBtn = close->GetComponent<Engine::Button>();
  if (defaultCloseBtn) defaultCloseBtn->onClick.Add([this] { Dismiss(); });
}

void BaseDialog::OnEnable() {
  const GameDialogManager* manager = GameDialogManager::Instance();
  Announce(true, manager ? manager->blackOverlayCount : 0, gameObject()->name());
}

Engine::Button* BaseDialog::BindButton(const std::string& name) {
  Engine::GameObject* object = FindDescendant(*gameObject(), name);
  Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button) Engine::Log::Warn("dialog " + gameObject()->name() + " has no button " + name);
  return button;
}

void BaseDialog::Dismiss() {
  if (closing) return;
  if (auto* animation = gameObject()->GetComponent<IDialogAnimation>()) {
    closing = true;
    animation->Hide([this] {
      // The flag blocks a second Dismiss or a direct DestroyDialog while the animation plays. It
      // has to be cleared first here, since DestroyDialog returns at once when it is set.
      closing = false;
      DestroyDialog();
    });
    return;
  }
  DestroyDialog();
}

void BaseDialog::DestroyDialog() {
  if (closing) return;
  closing = true;
  // The lines below still use this component and its object, so they depend on Destroy leaving
  // both alive until this method returns.
  world().Destroy(gameObject());
  GameDialogManager* manager = GameDialogManager::Instance();
  if (!manager) return;
  if (!do_not_dim_dialog.contains(dialogName)) manager->DecideBlackOverlay(-1);
  manager->RemoveDialog(this);
  manager->FinishClose(gameObject(), dialogName, afterClose);
}

void BaseDialog::CloseThenRunAction(std::function<void()> action) {
  // Added before Dismiss, because without an animation Dismiss hands afterClose over immediately.
  // An action added while the hide animation plays still joins that list.
  if (action) afterClose.Add(std::move(action));
  Dismiss();
}

std::function<void()> BaseDialog::CloseThenRunListener(std::function<void()> action) {
  // The handler holds a plain pointer to the dialog, so it must not be called after the dialog is
  // gone.
  return [this, action = std::move(action)] { CloseThenRunAction(action); };
}

Engine::Action<>::Id BaseDialog::AppendAfterClose(std::function<void()> action) {
  return action ? afterClose.Add(std::move(action)) : Engine::Action<>::Id{};
}

bool BaseDialog::IsShowing() const {
  return !closing && enabled() && gameObject()->activeInHierarchy();
}

}  // namespace Dev::Klondike::UI
