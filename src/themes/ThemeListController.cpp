/*
 * Runs the theme list screen: binds its parts, builds the list once, and ties bundle use to the
 * time the screen is up. Show takes the bundles and Hide gives them back, while Start fills the
 * list, wires the thumbnails' buttons and subscribes to the event bus. Show may come before Start;
 * Start then finishes what that first showing left out. Bus events later refresh single items
 * without rebuilding the list.
 */
#include "ThemeListController.h"

#include "Toast.h"
#include "engine/GameObject.h"

namespace Dev::Klondike {

namespace {

namespace Events = Zara::Dev::Framework;

}  // namespace

void ThemeListController::Awake() {
  if (!themeList) {
    if (Engine::GameObject* content = gameObject()->Find("themeScroll/Content")) {
      themeList = content->AddComponent<ThemeList>();
      themeList->content = &content->rectTransform();
      themeList->itemTemplate = content->FindChild("ThemeListItem");
    }
  }
  if (!cardChoice)
    if (Engine::GameObject* choice = gameObject()->FindChild("cardChoice"))
      cardChoice = choice->AddComponent<CardThemeChoice>();
  // The list gets its own copy, so the banners have to be set before Awake runs.
  if (themeList) themeList->bgImgs = bgImgs;
  if (cardChoice) cardChoice->onChanged = onCardThemeChanged;
}

void ThemeListController::Start() {
  if (themeList && catalogue) themeList->Setup(*catalogue, gameTheme);
  if (cardChoice) cardChoice->Setup(gameTheme);
  // Comes after Setup, since the buttons belong to thumbnails made there.
  WireSightButtons();
  auto& bus = Events::EventBusEx::Instance();
  bus.AddListener(
      Events::Listener<Events::ThemeLoadedEvt>(this, &ThemeListController::OnThemeLoadedEvt));
  bus.AddListener(
      Events::Listener<Events::SightUnlockedEvt>(this, &ThemeListController::OnSightUnlockedEvt));
  started = true;
  // Catches up on a Show that came before the list was built.
  if (isShowing && cardChoice) cardChoice->Show();
}

void ThemeListController::OnDestroy() {
  // Listeners exist only once Start has run; they are removed by naming the same object and method
  // again.
  if (started) {
    auto& bus = Events::EventBusEx::Instance();
    bus.RemoveListener(
        Events::Listener<Events::ThemeLoadedEvt>(this, &ThemeListController::OnThemeLoadedEvt));
    bus.RemoveListener(
        Events::Listener<Events::SightUnlockedEvt>(this, &ThemeListController::OnSightUnlockedEvt));
  }
  LetGoBundles();
}

void ThemeListController::WireSightButtons() {
  if (!themeList) return;
  for (ThemeListItem* themeItem : themeList->AllButtons()) {
    if (!themeItem->sightList) continue;
    for (SightListItem* sightItem : themeItem->sightList->AllButtons())
      if (sightItem->btn)
        sightItem->btn->onClick.Add(
            [this, themeItem, sightItem] { OnSightClicked(*themeItem, *sightItem); });
  }
}

void ThemeListController::Show() {
  (canvas ? canvas : gameObject())->SetActive(true);
  isShowing = true;
  // Taken before the refresh below, so that thumbnails find the bundles already open.
  HoldBundles();
  if (!started) return;  // the first showing builds the list with the bundles in
  if (cardChoice) cardChoice->Show();
  if (themeList) themeList->UpdateUI();
}

void ThemeListController::Hide() {
  isShowing = false;
  if (cardChoice) cardChoice->Hide();
  LetGoBundles();
  (canvas ? canvas : gameObject())->SetActive(false);
}

// Only open themes show pictures; the bundles of locked ones are left where they are.
void ThemeListController::HoldBundles() {
  // A filled list means the bundles are already held: a second Show without a Hide must not take
  // them twice.
  if (!gameTheme || !catalogue || !heldThemes.empty()) return;
  for (const auto& theme : catalogue->themes) {
    if (theme->IsLocked()) continue;
    gameTheme->HoldThemeBundle(theme->id);
    heldThemes.push_back(theme->id);
  }
}

void ThemeListController::LetGoBundles() {
  if (!gameTheme) return;
  // Goes by the recorded ids, not by the locks as they are now: a theme unlocked since Show was
  // never taken and must not be given back.
  for (const int id : heldThemes) gameTheme->LetGoThemeBundle(id);
  heldThemes.clear();
  // Thumbnails drop the pictures of the bundles just let go and return to their placeholder.
  if (themeList) themeList->UpdateUI();
}

void ThemeListController::OnSightClicked(const ThemeListItem& themeItem,
                                         const SightListItem& sightItem) {
  const Sight* sight = sightItem.sight;
  if (!sight) return;
  PLog("click theme_" + std::to_string(themeItem.theme ? themeItem.theme->id : -1) + " " +
       std::to_string(sight->id));
  // The message does not end the click: a locked sight stops after it, an open one goes on to the
  // map. A locked sight that has its picture does nothing at all.
  if (sightItem.isDefaultSprite) Zara::Dev::Toast::Show(Language(photos_coming));
  if (sight->IsLocked()) return;
  // The picture is the reward: shown when it is there, else the way to it on the map.
  if (!sightItem.isDefaultSprite && showSightDetails) return showSightDetails(*sight);
  if (showMapAt) showMapAt(*sight);
}

void ThemeListController::OnThemeLoadedEvt(const Events::ThemeLoadedEvt& event) {
  PLog("OnThemeLoadedEvt:" + std::to_string(event.themeId));
  if (!themeList) return;
  // The theme id serves as the list index, which holds while ids run from 0 in catalogue order; an
  // id outside the list is ignored.
  if (ThemeListItem* item = themeList->Pick(event.themeId)) item->UpdateItem();
}

void ThemeListController::OnSightUnlockedEvt(const Events::SightUnlockedEvt& event) {
  const Sight* sight = event.sight;
  if (!sight || !sight->parent || !themeList) return;
  PLog("OnSightUnlockedEvt: theme_" + std::to_string(sight->parent->id) + "-" +
       std::to_string(sight->id));
  ThemeListItem* item = themeList->Pick(sight->parent->id);
  SightListItem* sightItem = item && item->sightList ? item->sightList->Pick(sight->id) : nullptr;
  // Only the lock changes here; the picture below it is the one the last UpdateItem set.
  if (sightItem) sightItem->SetLock(false);
}

}  // namespace Dev::Klondike
