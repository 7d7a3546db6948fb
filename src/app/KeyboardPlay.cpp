#include "KeyboardPlay.h"

#include "ScriptedDriver.h"
#include "TableKeyboard.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/World.h"

namespace Dev::Klondike {

void KeyboardPlay::OnEnable() {
  if (!buttons) buttons = std::make_unique<Engine::ButtonFocus>(world());
  Engine::EventSystem& input = world().eventSystem();
  listener = input.onKey.Add([this](const Engine::KeyPress& p) { OnKey(p); });
  backListener = input.onBackKey.Add([this] { OnBack(); });
}

void KeyboardPlay::OnDisable() {
  world().eventSystem().onKey.Remove(listener);
  world().eventSystem().onBackKey.Remove(backListener);
  listener = 0;
  backListener = 0;
}

// A pick is undone where the player sees it: under a dialog the key belongs to the dialog.
void KeyboardPlay::OnBack() {
  TableKeyboard* table = Table();
  if (!table || !table->Picked() || !table->TakesKeys()) return;
  table->CancelPick();
  world().eventSystem().UseUpBack();
}

// A focused button a dialog now covers, or whose screen went away, loses the focus.
void KeyboardPlay::LateUpdate() {
  if (buttons) buttons->Refresh();
}

TableKeyboard* KeyboardPlay::Table() const {
  if (!canvas || canvas->CurrentScreen() != MainScreen::Game || !canvas->playScene) return nullptr;
  const PlayGameScene* table = canvas->playScene->playGameScene;
  return table ? table->keyboard : nullptr;
}

void KeyboardPlay::OnKey(const Engine::KeyPress& press) {
  if (!buttons) return;
  TableKeyboard* table = Table();
  switch (press.key) {
    case Engine::Key::Tab:
      buttons->Next(press.shift);
      return;
    case Engine::Key::Enter:
    case Engine::Key::Space:
      if (buttons->Focused()) {
        buttons->Press();
      } else if (table) {
        table->Activate();
      }
      return;
    case Engine::Key::Letter:
      Shortcut(press);
      return;
    default:
      Arrow(press.key);
  }
}

// On the table the arrows take the focus back from the buttons; where the table takes no
// keys (a dialog over it, another screen) they walk the buttons.
bool KeyboardPlay::Arrow(Engine::Key arrow) {
  TableKeyboard* table = Table();
  if (table && table->TakesKeys()) {
    buttons->Clear();
    return table->Move(arrow);
  }
  return buttons->Next(arrow == Engine::Key::Left || arrow == Engine::Key::Up);
}

// The tool bar's buttons, tapped only where a tap would reach them.
bool KeyboardPlay::Shortcut(const Engine::KeyPress& press) {
  const char* action = nullptr;
  if (press.ctrl && press.IsLetter('z')) action = "undo";
  if (!press.ctrl && press.IsLetter('h')) action = "hint";
  if (!press.ctrl && press.IsLetter('w')) action = "wand";
  if (!press.ctrl && press.IsLetter('s')) action = "shuffle";
  if (!press.ctrl && press.IsLetter('a')) action = "auto";
  if (!action || !Table()) return false;
  const Engine::GameObject* object = ScriptedDriver::ToolButton(*canvas->playScene, action);
  const auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button || !button->IsInteractable() || !object->activeInHierarchy() ||
      !Engine::ButtonFocus::Reaches(world(), *object))
    return false;
  world().eventSystem().TapCenterOf(*object);
  return true;
}

}  // namespace Dev::Klondike
