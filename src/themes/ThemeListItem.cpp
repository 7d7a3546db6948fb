/*
 * Fills one row of the theme list, either a theme with its banner, medal and sight grid, or the
 * closing row for further levels. Awake binds the children, then SetTheme or SetLevels decides the
 * kind of row, which UpdateItem and Height go by. Height is right only after that call, because
 * the grid gets its size while its sights are set up.
 */
#include "ThemeListItem.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike {

namespace {

// Null when the child or its component is missing; the methods below check for that, so a design
// may leave parts out.
template <class T>
T* Bound(const Engine::GameObject& root, std::string_view path) {
  Engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void ThemeListItem::Awake() {
  bgImg = Bound<Engine::Image>(*gameObject(), "bgImg");
  titleTxt = Bound<Engine::Text>(*gameObject(), "bgImg/titleTxt");
  levelRangeTxt = Bound<Engine::Text>(*gameObject(), "bgImg/levelRangeTxt");
  medalImg = Bound<Engine::Image>(*gameObject(), "bgImg/medalImg");
  if (Engine::GameObject* grid = gameObject()->FindChild("sightList")) {
    sightList = grid->GetComponent<SightList>();
    if (!sightList) sightList = grid->AddComponent<SightList>();
  }
}

void ThemeListItem::SetTheme(const Theme* shown, const GameTheme* pictures) {
  type = ThemeListType::Normal;
  theme = shown;
  SetBackground(shown->bgImageType);
  SetRange(shown->startLevel, shown->endLevel);
  if (titleTxt) titleTxt->SetText(ThemeLocalization(shown->LocalizeName()));
  std::vector<Sight*> sights;
  // Keeps the theme's order, so a sight's place here is its index in the grid. The pointers are
  // borrowed from the theme.
  for (const auto& sight : shown->sights) sights.push_back(sight.get());
  if (sightList) sightList->Setup(sights, pictures);
  UpdateItem();
}

void ThemeListItem::SetLevels(const Level* first, const Level* last) {
  type = ThemeListType::More;
  theme = nullptr;
  // The closing row has no theme to name a banner, so it takes the first.
  SetBackground(0);
  if (first && last) SetRange(first->id, last->id);
  if (titleTxt) titleTxt->SetText(Language("theme_more"));
  UpdateItem();
}

void ThemeListItem::UpdateItem() {
  if (type == ThemeListType::More) {
    if (medalImg) medalImg->gameObject()->SetActive(false);
    return;
  }
  if (medalImg) medalImg->gameObject()->SetActive(theme && theme->IsCompleted());
  if (sightList) sightList->UpdateUI();
}

float ThemeListItem::Height() const {
  const bool grid = type == ThemeListType::Normal && sightList && !sightList->items.empty();
  // Without a shown grid the gap above it goes too, leaving banner and bottom gap.
  const float gridHeight = grid ? grid_gap + sightList->rectTransform().sizeDelta().y : 0;
  return banner_height + gridHeight + bottom_gap;
}

void ThemeListItem::SetBackground(int kind) {
  if (!bgImg || bgImgs.empty()) return;
  // A kind without a banner falls back to the first: with 3 banners, both -1 and 3 give index 0.
  const std::size_t index = kind >= 0 && static_cast<std::size_t>(kind) < bgImgs.size()
                                ? static_cast<std::size_t>(kind)
                                : 0;
  bgImg->SetSprite(bgImgs[index]);
}

// Ids count from 0 but players see them from 1: 0 and 39 read "levels 1-40".
void ThemeListItem::SetRange(int firstLevelId, int lastLevelId) {
  if (levelRangeTxt)
    levelRangeTxt->SetText(LanFormat(
        "levels {0}-{1}", {std::to_string(firstLevelId + 1), std::to_string(lastLevelId + 1)}));
}

}  // namespace Dev::Klondike
