/*
 * Turns a theme's sights into a centred grid of thumbnails. Setup copies the template once per
 * sight, fills each copy, then UpdateList sizes the list's own rect and places the items in it.
 * The order of the sights becomes the index Pick takes. UpdateUI only refreshes pictures and
 * locks, so it moves nothing.
 */
#include "SightList.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// Halving as integers do, toward zero: rows of an odd width sit on whole units.
float Half(float value) { return static_cast<float>(static_cast<int>(value) / 2); }

}  // namespace

void SightList::Awake() {
  if (!itemTemplate) itemTemplate = gameObject()->FindChild("SightListItem");
}

void SightList::Setup(const std::vector<Sight*>& sights, const GameTheme* theme) {
  if (!itemTemplate) return;
  for (const Sight* sight : sights) {
    Engine::GameObject* object = world().Instantiate(*itemTemplate, gameObject());
    // Named by theme and sight, so every thumbnail of the list has its own name.
    const int themeId = sight->parent ? sight->parent->id : 0;
    object->SetName("sight_" + std::to_string(themeId) + "_" + std::to_string(sight->id));
    object->SetActive(true);
    auto* item = object->GetComponent<SightListItem>();
    // A template that already carries the component keeps its own; a bare one gets it here.
    if (!item) item = object->AddComponent<SightListItem>();
    item->SetSight(sight, theme);
    item->UpdateItem();
    items.push_back(item);
  }
  UpdateList();
  UpdateUI();
}

void SightList::UpdateList() {
  const int n = static_cast<int>(items.size());
  const int columns = Columns(n), rows = Rows(n);
  Engine::RectTransform& rect = rectTransform();
  const float height =
      spacing * static_cast<float>(rows - 1) + static_cast<float>(rows) * itemHeight;
  // With no items the formula would give -20, one negative gap, so an empty grid is set to 0.
  rect.SetSizeDelta({rect.sizeDelta().x, rows > 0 ? height : 0});
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, column = i % columns;
    // The last row takes what is left: 7 items make rows of 4 and 3.
    const int inRow = row < rows - 1 ? columns : n - (rows - 1) * columns;
    const float m = static_cast<float>(inRow);
    Engine::RectTransform& item = items[i]->rectTransform();
    item.SetAnchorMin({0.5f, 0.5f});
    item.SetAnchorMax({0.5f, 0.5f});
    item.SetSizeDelta({itemWidth, itemHeight});
    // Offsets run from the list's centre to each item's centre, y upward. For 7 items the height
    // is 680: the first row starts at x = 91 - 396 = -305 and steps by 203, the second at 91 - 294
    // = -203; their y values are 175 and -175.
    item.SetAnchoredPosition(
        {Half(itemWidth) + Half(-spacing * (m - 1) - m * itemWidth) +
             (itemWidth + spacing) * static_cast<float>(column),
         Half(height) - Half(itemHeight) - (itemHeight + spacing) * static_cast<float>(row)});
  }
}

void SightList::UpdateUI() {
  for (SightListItem* item : items) item->UpdateItem();
}

SightListItem* SightList::Pick(int i) const {
  return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)]
                                                      : nullptr;
}

}  // namespace Dev::Klondike
