/*
 * Keeps one thumbnail in step with its sight and the theme's bundle. SetSight only stores what to
 * show; UpdateItem draws it and can run again whenever a bundle opens or closes.
 */
#include "SightListItem.h"

#include "engine/GameObject.h"

namespace Dev::Klondike {

void SightListItem::Awake() {
  btn = gameObject()->GetComponent<Engine::Button>();
  if (Engine::GameObject* child = gameObject()->FindChild("img"))
    img = child->GetComponent<Engine::Image>();
  // Kept before UpdateItem first replaces it, as this is what the item falls back to.
  if (img) defaultSprite = img->sprite();
  if (Engine::GameObject* child = gameObject()->FindChild("lockImg"))
    lockImg = child->GetComponent<Engine::Image>();
}

void SightListItem::SetSight(const Sight* shown, const GameTheme* theme) {
  sight = shown;
  gameTheme = theme;
}

void SightListItem::UpdateItem() {
  auto picture = gameTheme ? gameTheme->GetSightSmall(sight) : nullptr;
  if (picture && img) {
    img->SetSprite(std::move(picture));
    isDefaultSprite = false;
  } else if (!isDefaultSprite && img) {
    // Its theme's bundle was let go: the old picture would draw nothing.
    img->SetSprite(defaultSprite);
    isDefaultSprite = true;
  }
  // An item without a sight counts as locked.
  SetLock(!sight || sight->IsLocked());
}

void SightListItem::SetLock(bool isLock) {
  if (img) img->gameObject()->SetActive(!isLock);
  if (lockImg) lockImg->gameObject()->SetActive(isLock);
}

}  // namespace Dev::Klondike
