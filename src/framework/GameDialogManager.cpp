/*
 * Tracks a scene's open dialogs and the overlays dimming what lies behind them, and completes
 * closes in the background. A close enters through FinishClose, which counts it and starts a
 * routine that waits for the object to die, unloads the bundle, runs the callback and dispatches
 * the shared DialogEvent. IsAnimating combines that counter with the dialogs' tweens and the
 * overlay fades.
 */
#include "GameDialogManager.h"

#include <algorithm>

#include "BaseDialog.h"
#include "GameEvents.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

void GameDialogManager::DecideBlackOverlay(int count) {
  // Clamped, so surplus removals cannot go negative: 1 with a count of -3 gives 0.
  blackOverlayCount = std::max(0, blackOverlayCount + count);
  if (count > 0) {
    if (!parentTf) return;
    Engine::GameObject* overlay = world().CreateObject("BlackOverlay", parentTf);
    Engine::RectTransform& rect = overlay->rectTransform();
    // Corner anchors with zero offsets stretch the overlay over its whole parent.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    auto* image = overlay->AddComponent<Engine::Image>();
    // Starts transparent so the fade has somewhere to rise from, up to overlay_alpha.
    image->SetColor({0, 0, 0, 0});
    stack.emplace_back(overlay);
    fades.push_back(Engine::TweenFade(*image, overlay_alpha, duration));
    return;
  }
  while (!stack.empty() && !stack.back().IsAlive()) stack.pop_back();
  // Overlays already destroyed elsewhere were popped above, so the back entry is now the topmost
  // living one.
  if (stack.empty()) return;
  world().Destroy(stack.back().Get());
  stack.pop_back();
}

void GameDialogManager::AddDialog(BaseDialog* dialog) {
  if (dialog) dialogList.push_back(dialog);
}

void GameDialogManager::RemoveDialog(BaseDialog* dialog) { std::erase(dialogList, dialog); }

void GameDialogManager::OnBackPressed() {
  Engine::Log::Info("OnBackPressed: " + std::to_string(dialogList.size()) + " dialogs open");
  if (!dialogList.empty()) dialogList.back()->Dismiss();
}

BaseDialog* GameDialogManager::FindDialog(const std::string& name) const {
  for (BaseDialog* dialog : dialogList) {
    if (dialog->DialogName() == name) return dialog;
  }
  return nullptr;
}

std::vector<std::string> GameDialogManager::DialogNames() const {
  std::vector<std::string> names;
  for (const BaseDialog* dialog : dialogList) names.push_back(dialog->DialogName());
  return names;
}

bool GameDialogManager::IsAnimating() const {
  // Counts closes whose dialog may already have left dialogList.
  if (closesInFlight > 0) return true;
  // A dialog closing, or one whose root still scales or moves in (a show animation).
  Engine::TweenManager& tweens = world().tweens();
  if (std::any_of(dialogList.begin(), dialogList.end(), [&tweens](const BaseDialog* dialog) {
        return dialog->IsClosing() || tweens.IsTweening(&dialog->rectTransform());
      }))
    return true;
  return std::any_of(fades.begin(), fades.end(),
                     [](const Engine::Tween& fade) { return fade.IsPlaying(); });
}

void GameDialogManager::FinishClose(Engine::WeakRef<Engine::GameObject> dialog, std::string name,
                                    Engine::Action<> afterClose) {
  // Counted before the routine starts, so its decrement can never come first.
  ++closesInFlight;
  StartRoutine(FinishCloseWhenGone(std::move(dialog), std::move(name), std::move(afterClose)));
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle across a suspension.
Engine::Routine GameDialogManager::FinishCloseWhenGone(Engine::WeakRef<Engine::GameObject> dialog,
                                                       std::string name,
                                                       Engine::Action<> afterClose) {
  while (dialog.IsAlive()) co_await Engine::NextFrame();
  // Lowered before the callback, so afterClose no longer sees this close in IsAnimating.
  --closesInFlight;
  if (BaseDialog::bundleManager) BaseDialog::bundleManager->Unload(name);
  afterClose.Invoke();
  auto& event = Zara::Dev::Framework::DialogEvent::shared();
  // The instance is reused, so every field is refilled; dialogCount is read after afterClose and
  // includes overlays it added or removed.
  event.showDialog = false;
  event.dialogCount = blackOverlayCount;
  event.dialogName = name;
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(event);
}

}  // namespace Dev::Klondike::UI
