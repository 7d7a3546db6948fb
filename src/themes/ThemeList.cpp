/*
 * Builds the theme list and stacks it. Setup makes and fills one item per theme, adds the closing
 * item if levels remain, then refreshes and lays out; the layout comes last because an item's
 * height depends on the sight grid made while filling it.
 */
#include "ThemeList.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

ThemeListItem* ThemeList::MakeItem(const std::string& name) {
  Engine::GameObject* object = world().Instantiate(*itemTemplate, content->gameObject());
  object->SetName(name);
  object->SetActive(true);
  auto* item = object->AddComponent<ThemeListItem>();
  // Must be set before SetTheme or SetLevels, which pick the banner from it.
  item->bgImgs = bgImgs;
  return item;
}

void ThemeList::Setup(const Config& catalogue, const GameTheme* pictures) {
  if (!itemTemplate || !content) return;
  for (const auto& theme : catalogue.themes) {
    items.push_back(MakeItem("theme_" + std::to_string(theme->id)));
    items.back()->SetTheme(theme.get(), pictures);
  }
  // Level indices count from 0: if the last theme ends at 39, the closing item starts at 40 and
  // needs at least 41 levels to exist.
  const int firstMore = catalogue.themes.empty() ? 0 : catalogue.themes.back()->endLevel + 1;
  if (firstMore < static_cast<int>(catalogue.levels.size())) {
    more = MakeItem("more");
    more->SetLevels(catalogue.levels[static_cast<std::size_t>(firstMore)].get(),
                    catalogue.levels.back().get());
  }
  UpdateUI();
  UpdateLayout();
}

ThemeListItem* ThemeList::Pick(int i) const {
  return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)]
                                                      : nullptr;
}

void ThemeList::UpdateUI() {
  for (ThemeListItem* item : items) item->UpdateItem();
  if (more) more->UpdateItem();
}

void ThemeList::UpdateLayout() {
  float top = 0;
  auto place = [&top](ThemeListItem& item) {
    Engine::RectTransform& rect = item.rectTransform();
    // Each item hangs below the heights summed so far, hence the negative y.
    rect.SetAnchoredPosition({rect.anchoredPosition().x, -top});
    rect.SetSizeDelta({rect.sizeDelta().x, item.Height()});
    top += item.Height();
  };
  for (ThemeListItem* item : items) place(*item);
  if (more) place(*more);
  content->SetSizeDelta({content->sizeDelta().x, top});
}

}  // namespace Dev::Klondike
