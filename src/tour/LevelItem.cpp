/*
 * Builds a level's stop and paints it from the level's state. SetLevel stores the pointer and
 * repaints through UpdateItem. Nothing here listens for progress, so whoever holds the item must
 * call UpdateItem again once a level is unlocked or the latest level moves on.
 */
#include "LevelItem.h"

#include "LevelManager.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {
constexpr Engine::Color white{1, 1, 1, 1};
constexpr Engine::Color faded_white{1, 1, 1, 0.5f};
constexpr Engine::Color black{0.1f, 0.1f, 0.1f, 1};
constexpr int number_size = 48;
}  // namespace

LevelItem& LevelItem::Create(Engine::GameObject& parent, Engine::Vector2 pos, const MapSkin& skin) {
  Engine::GameObject* object = parent.world().CreateObject("LevelItem", &parent);
  object->rectTransform().SetSizeDelta({size, size});
  object->rectTransform().SetAnchoredPosition(pos);
  auto* item = object->AddComponent<LevelItem>();
  item->rtf = &object->rectTransform();
  item->img = object->AddComponent<Engine::Image>();
  item->btn = object->AddComponent<Engine::Button>();
  item->unlockedSprite = skin.levelUnlocked;
  item->lockedSprite = skin.levelLocked;
  item->latestSprite = skin.levelLatest;
  Engine::GameObject* label = parent.world().CreateObject("levelTxt", object);
  label->rectTransform().SetAnchors({0, 0}, {1, 1});
  label->rectTransform().SetSizeDelta({0, 0});
  item->levelTxt = label->AddComponent<Engine::Text>();
  item->levelTxt->SetFontSize(number_size);
  item->levelTxt->SetAlignment(Engine::TextAnchor::MiddleCenter);
  item->levelTxt->SetWrap(false);
  // Filling the item does not show it; the owner has to activate the object.
  object->SetActive(false);
  return *item;
}

void LevelItem::SetLevel(Level* value) {
  level = value;
  UpdateItem();
}

void LevelItem::UpdateItem() {
  // An item without a level keeps its former number and look.
  if (!level) return;
  levelTxt->SetText(std::to_string(level->id + 1));
  // Tested before the lock, so the latest level gets its own look whatever its lock flag says. The
  // comparison is by address: level must be the object LevelManager owns, not a copy.
  if (level == LevelManager::Instance().LatestLevel()) {
    img->SetSprite(latestSprite);
    levelTxt->SetColor(white);
  } else if (level->isLocked) {
    img->SetSprite(lockedSprite);
    levelTxt->SetColor(faded_white);
  } else {
    img->SetSprite(unlockedSprite);
    levelTxt->SetColor(black);
  }
}

}  // namespace Dev::Klondike::UI
