/*
 * Builds and drives two-state buttons. A tap reaches Toggle through the button's click handler,
 * and SetCheck then stores the state, redraws and notifies. The group is passive: an owner calls
 * SetCheckToggle, which switches the others off through the same SetCheck, so their onToggle fires
 * too.
 */
#include "GameToggle.h"

#include <algorithm>

#include "BaseDialog.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRegistry.h"

namespace Dev::Klondike::UI {

GameToggle* GameToggle::AddTo(Engine::GameObject* object, const char* pictures) {
  if (!object || !object->GetComponent<Engine::Button>()) return nullptr;
  auto* toggle = object->AddComponent<GameToggle>();
  if (Engine::SpriteRegistry* sprites = BaseDialog::layoutOptions.sprites) {
    // "radio" gives "ui/radio_on.png" and "ui/radio_off.png".
    const std::string base = std::string("ui/") + pictures;
    toggle->checkSprite = sprites->Get("common", base + "_on.png");
    toggle->uncheckSprite = sprites->Get("common", base + "_off.png");
  }
  return toggle;
}

void GameToggle::Awake() {
  button = gameObject()->GetComponent<Engine::Button>();
  if (button) button->onClick.Add([this] { Toggle(true); });
}

void GameToggle::SetCheck(bool value, bool fromUser) {
  // Compared before the assignment; an equal value still redraws but stays silent.
  const bool changed = value != check;
  check = value;
  Redraw();
  if (changed && onToggle) onToggle(check, fromUser);
}

void GameToggle::SetToggleEnable(bool enable) {
  toggleEnable = enable;
  // Blocks taps only; code can still call SetCheck.
  if (button) button->SetInteractable(enable);
}

void GameToggle::Redraw() {
  auto* image = gameObject()->GetComponent<Engine::Image>();
  const auto& sprite = check ? checkSprite : uncheckSprite;
  if (image && sprite) image->SetSprite(sprite);
  if (checkTxt) checkTxt->SetActive(check);
  if (uncheckTxt) uncheckTxt->SetActive(!check);
}

void GameToggleGroup::AddToggle(GameToggle* toggle) {
  // Null and duplicates are ignored.
  if (toggle && std::find(toggles.begin(), toggles.end(), toggle) == toggles.end())
    toggles.push_back(toggle);
}

void GameToggleGroup::SetCheckToggle(const GameToggle* toggle, bool fromUser) {
  for (GameToggle* other : toggles) {
    // Toggles already off are skipped; passing null turns all off.
    if (other != toggle && other->check) other->SetCheck(false, fromUser);
  }
}

}  // namespace Dev::Klondike::UI
