/*
 * Builds a sight's stop on the map and switches it between locked and open. Create makes the
 * object and its pictures and hands it back inactive, SetSight then chooses the picture and the
 * lock state, and StartUnlockAnim ends in the same ShowLock that SetSight uses. Showing the item
 * is left to the caller.
 */
#include "SightItem.h"

#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

constexpr float unlock_wait = 0.3f;
constexpr float unlock_fade = 0.5f;

}  // namespace

SightItem& SightItem::Create(Engine::GameObject& parent, Engine::Vector2 pos, const MapSkin& skin) {
  Engine::GameObject* object = parent.world().CreateObject("SightItem", &parent);
  object->rectTransform().SetSizeDelta({size, size});
  object->rectTransform().SetAnchoredPosition(pos);
  auto* item = object->AddComponent<SightItem>();
  item->rtf = &object->rectTransform();
  item->img = object->AddComponent<Engine::Image>();
  item->img->SetSprite(skin.sightPlaceholder);
  item->btn = object->AddComponent<Engine::Button>();
  item->defaultSprite = skin.sightPlaceholder;
  AddSkinPicture(*object, "frame", {size + 16, size + 16}, {0, 0}, skin.roundFrame);
  // With size 210 the offset is 75.6 on both axes, which puts the badge near a corner of the
  // picture.
  item->infoImg =
      AddSkinPicture(*object, "infoImg", {72, 72}, {size * 0.36f, -size * 0.36f}, skin.info);
  item->lockImg = AddSkinPicture(*object, "lockImg", {110, 110}, {0, 0}, skin.lock);
  object->SetActive(false);
  return *item;
}

void SightItem::SetSight(Sight* value) {
  sight = value;
  // Clearing the sight leaves the picture and badges as they were.
  if (!sight) return;
  MapSkin::SpritePtr picture = roundPicture ? roundPicture(*sight) : nullptr;
  isDefaultSprite = picture == nullptr;
  img->SetSprite(picture ? picture : defaultSprite);
  ShowLock(sight->IsLocked());
}

void SightItem::ShowLock(bool locked) {
  // The unlock animation fades the lock to 0, so a reused item needs its alpha restored before it
  // can show a lock again.
  lockImg->SetAlpha(1.0f);
  lockImg->gameObject()->SetActive(locked);
  infoImg->gameObject()->SetActive(!locked);
  // A locked sight's picture is dimmed under its lock.
  img->SetColor(locked ? Engine::Color{0.55f, 0.6f, 0.68f, 1} : Engine::Color::White());
}

// Takes 0.3 s of waiting, 0.5 s of fading and 0.3 s more before onComplete, 1.1 s in all. It
// changes only the display, not the sight's own lock state.
void SightItem::StartUnlockAnim(std::function<void()> onComplete) {
  lockImg->gameObject()->SetActive(true);
  Engine::TweenFade(*lockImg, 0.0f, unlock_fade)
      .SetDelay(unlock_wait)
      .OnComplete([this, onComplete = std::move(onComplete)] {
        ShowLock(false);
        DelayInvoke(unlock_wait, onComplete);
      });
}

}  // namespace Dev::Klondike::UI
