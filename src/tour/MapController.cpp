/*
 * Builds the map screen's objects, fills its list from the catalogue and turns taps into dealt
 * levels, sight views or lock messages. Create leaves the screen hidden; Awake hooks up the events
 * and fills the list, and OnEnable refreshes the pointer each time the map comes up. Taps on stops
 * and on the locate button first ask IsBusy, which gathers the flags set by sequences, locating,
 * the guide and the touch blocker. EnterLevel is where a tap on an open level leaves the map, and
 * enteringLevel then stays set until the next OnEnable.
 */
#include "MapController.h"

#include "GameGuidanceStrategy.h"
#include "LevelManager.h"
#include "SightDetailsDialog.h"
#include "Theme.h"
#include "Toast.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace Events = Zara::Dev::Framework;

namespace {

constexpr Engine::Vector2 locate_size{150, 150};
constexpr Engine::Vector2 locate_pos{-110, 300};
// The canvas's corner buttons sit over the map's top edge: the top end of the tour settles
// under them.
constexpr float top_inset = 200;

Engine::GameObject* Stretched(Engine::GameObject& parent, const char* name) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta({0, 0});
  return object;
}

void BuildScrollView(MapController& map) {
  Engine::GameObject* view = Stretched(*map.gameObject(), "ScrollView");
  // Lowers the view's top by top_inset, so the list and its mask end below the corner buttons.
  view->rectTransform().SetOffsetMax({0, -top_inset});
  view->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});  // takes the drags
  view->AddComponent<Engine::RectMask2D>();
  auto* scroll = view->AddComponent<Engine::LoopVerticalScrollRect>();
  scroll->keepBottomOnResize = true;  // the tour climbs from the bottom
  Engine::GameObject* content = view->world().CreateObject("Content", view);
  content->rectTransform().SetAnchors({0, 1}, {1, 1});
  content->rectTransform().SetPivot({0.5f, 1});
  content->rectTransform().SetSizeDelta({0, 0});
  scroll->content = &content->rectTransform();
  // The template never shows: its copies build their stops when first filled.
  Engine::GameObject* holder = view->world().CreateObject("Templates", view);
  holder->SetActive(false);
  Engine::GameObject* cell = view->world().CreateObject("Cell", holder);
  cell->rectTransform().SetAnchors({0, 1}, {1, 1});
  cell->rectTransform().SetSizeDelta({0, MapSection::height});
  cell->AddComponent<Engine::LayoutElement>()->preferredHeight = MapSection::height;
  cell->AddComponent<MapSection>()->controller = &map;
  scroll->cellTemplate = cell;
  map.loopScrollRect = scroll;
}

Engine::Button* BuildLocateButton(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::GameObject* object = parent.world().CreateObject("locateBtn", &parent);
  object->rectTransform().SetAnchors({1, 0}, {1, 0});
  object->rectTransform().SetSizeDelta(locate_size);
  object->rectTransform().SetAnchoredPosition(locate_pos);
  object->AddComponent<Engine::Image>()->SetSprite(skin.locate);
  return object->AddComponent<Engine::Button>();
}

}  // namespace

MapController& MapController::Create(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::GameObject* object = Stretched(parent, "MapController");
  // Switched off before the component is added, because Awake uses loopScrollRect, which is set
  // only further down.
  object->SetActive(false);
  auto* map = object->AddComponent<MapController>();
  map->skin = skin;
  map->mapCanvasGroup = object->AddComponent<Engine::CanvasGroup>();
  BuildScrollView(*map);
  map->levelPointerView = &LevelPointerView::Create(*object, skin);
  map->locateBtn = BuildLocateButton(*object, skin);
  map->popupManager = &PopupManager::Create(*object, skin.popup);
  map->gameGuidance = &GameGuidance::Create(*object, skin);
  map->touchBlocker = Stretched(*object, "touchBlocker")->AddComponent<Engine::Image>();
  map->touchBlocker->SetColor({0, 0, 0, 0});
  // The blocker covers the screen but lets touches through until OnEat turns it on.
  map->touchBlocker->SetRaycastTarget(false);
  return *map;
}

// Both bus listeners are bound to this object, so OnDestroy has to remove the same pair; a
// listener added here needs its removal there.
void MapController::Awake() {
  auto& bus = Events::EventBusEx::Instance();
  bus.AddListener(Events::Listener<Events::EatRaycasterEvt>(this, &MapController::OnEat));
  bus.AddListener(Events::Listener<Events::ThemeLoadedEvt>(this, &MapController::OnThemeLoaded));
  if (locateBtn) locateBtn->onClick.Add([this] { OnLocateBtnClick(); });
  loopScrollRect->onValueChanged.Add([this](Engine::Vector2 at) { OnValueChanged(at); });
  InitScrollView();
}

void MapController::OnDestroy() {
  auto& bus = Events::EventBusEx::Instance();
  bus.RemoveListener(Events::Listener<Events::EatRaycasterEvt>(this, &MapController::OnEat));
  bus.RemoveListener(Events::Listener<Events::ThemeLoadedEvt>(this, &MapController::OnThemeLoaded));
}

// A theme's pictures arrived: the stops in view take them.
void MapController::OnThemeLoaded(const Events::ThemeLoadedEvt&) { loopScrollRect->RefreshCells(); }

// Needs the catalogue to be set up already, since the cells are built from it here.
void MapController::InitScrollView() {
  const LevelManager& manager = LevelManager::Instance();
  list = MapCells::Build(manager.GetThemes(), manager.GetLevels());
  loopScrollRect->totalCount = static_cast<int>(list.size());
  Level* level = dealLevel ? dealLevel() : nullptr;
  const int cellIndex = level ? MapCells::GetCellIndex(list, {level, nullptr}) : 0;
  // The list runs from the top down while the tour climbs, so the index is mirrored: with 10
  // cells, cell 2 is row 7. Without a level in play cell 0 becomes row 9, the start of the tour at
  // the bottom.
  loopScrollRect->RefillCells(loopScrollRect->totalCount - 1 - cellIndex, 0);
}

// Offered once: it is marked shown before it can fail to show.
void MapController::DecideGuidance() {
  GameGuidanceStrategy& strategy = GameGuidanceStrategy::Instance();
  if (!strategy.ShouldShowFirstEnterGuidance()) return;
  strategy.SetFirstEnterGuidanceShowed();
  Level* first = LevelManager::Instance().GetLevel(0);
  LevelItem* item = FindLevelItem(first);
  // The item exists only while its cell is built. If the list opened far from the first level,
  // there is nothing to point at and the guide is skipped for good.
  if (!item) return;
  gameGuidance->ShowGuide(&rectTransform(), item->rtf);
  gameGuidance->onPlayAction = [this, first] { EnterLevel(*first); };
}

// The sight and the showing flag are set before activation, so code run by OnEnable finds them up
// to date. The onShow hook comes last, when the map is already active.
void MapController::Show(Sight* sight) {
  PLog("Map Show");
  currentSight = sight;
  isShowing = true;
  gameObject()->SetActive(true);
  SafeInvoke(onShow);
}

void MapController::Hide() {
  isShowing = false;
  popupManager->HidePopup();
  gameObject()->SetActive(false);
}

void MapController::OnEnable() {
  // Lets levels be tapped again after the last one was entered.
  enteringLevel = false;
  UpdatePointer();
  // Decided a frame after the map first shows, once its cells are laid out.
  if (guidanceDecided) return;
  // Counts as busy in IsBusy, so no tap gets in before the guide is decided. If the map is hidden
  // within that frame, guidanceDecided stays false and the next OnEnable tries again.
  guidancePending = true;
  RunAfterFrame(
      [this] {
        guidancePending = false;
        guidanceDecided = true;
        DecideGuidance();
      },
      1);
}

// Routines end with the screen; what they held is let go.
void MapController::OnDisable() {
  // These values make IsBusy true, and the routines that would clear them are gone. Left set, they
  // would keep the map deaf to taps when it next shows.
  locating = 0;
  guidancePending = false;
  autoEnterPending = false;
}

// Any touch calls off the pending automatic start. Clearing the flag also stops it from holding
// IsBusy true.
void MapController::Update() {
  if (autoEnterPending && world().eventSystem().touchCount() > 0) {
    autoEnterLevelRoutine = SafeStopRoutine(autoEnterLevelRoutine);
    autoEnterPending = false;
  }
}

void MapController::OnLocateBtnClick() {
  if (IsBusy()) return;
  if (const Level* latest = LevelManager::Instance().LatestLevel()) Locate(*latest);
}

// A second tap while a level is being entered is dropped, so one visit cannot deal two levels.
// Completed levels pass and can be played again.
void MapController::OnLevelItemClick(LevelItem& item) {
  if (!item.level || IsBusy() || enteringLevel) return;
  const Level& level = *item.level;
  PLog("click level " + std::to_string(level.id + 1) +
       ", lock: " + (level.isLocked ? "true" : "false") +
       ", complete: " + (level.isCompleted ? "true" : "false"));
  // Comes before the lock test, so tapping a locked level still closes an open popup.
  popupManager->HidePopup();
  if (level.isLocked) return;
  gameGuidance->HideGuide();
  EnterLevel(level);
}

void MapController::OnSightItemClick(SightItem& item) {
  if (!item.sight || IsBusy()) return;
  Sight& sight = *item.sight;
  PLog("click sight_" + std::to_string(sight.parent ? sight.parent->id : 0) + "_" +
       std::to_string(sight.id));
  if (!sight.IsLocked()) {
    OpenSightDetails(sight, 0.0f, nullptr);
  } else if (const Level* before = LevelManager::Instance().GetLevel(sight.startLevel - 1)) {
    // The message names the level just before the sight's first one, counted from 1: a startLevel
    // of 12 looks up id 11 and shows "12". Without such a level no popup appears.
    popupManager->ShowLock(*item.rtf,
                           LanFormat("sight_locked_msg", {std::to_string(before->id + 1)}));
  }
  // Applies to locked and open sights alike, on top of the popup or the sight's view.
  if (item.isDefaultSprite)
    Zara::Dev::Toast::Show(
        "The photos are being taken!We'll deliver them as soon as possible.Don't worry,just "
        "keep playing!");
}

void MapController::OpenSightDetails(Sight& sight, float fade, std::function<void()> afterClose) {
  SightDetailsDialog* details = SightDetailsDialog::Build();
  // A view that cannot open must not stall the sequence, so its next step runs straight away.
  if (!details) return SafeInvoke(afterClose);
  details->SetSight(sight);
  if (fade > 0.0f) details->ShowWithFade(fade);
  // A plain tap passes no callback and leaves waitingForPlayer alone.
  if (!afterClose) return;
  // The sequence waits for the player here.
  waitingForPlayer = true;
  details->AppendAfterClose([this, afterClose = std::move(afterClose)] {
    // Reset before the callback, so the rest of the sequence counts as busy again.
    waitingForPlayer = false;
    afterClose();
  });
}

// Touches are released first because a travel sequence may still be blocking them. The backdrop
// comes after the deal, and a level without a parent sight leaves it as it is.
void MapController::EnterLevel(const Level& level) {
  enteringLevel = true;
  gameGuidance->HideGuide();  // however the level was entered
  BlockTouches(false);
  Hide();
  SafeInvoke(startLevel, level);
  ShowSightBg(level.parent, enter_bg_duration);
}

void MapController::ShowSightBg(Sight* sight, float duration) {
  if (sight) SafeInvoke(showSightBg, *sight, duration);
}

// Goes over the bus, so this map's blocker answers its own requests and those of other senders
// through OnEat. The last event wins and nothing is counted: two blocks followed by one release
// leave touches open.
void MapController::BlockTouches(bool block) { Events::EatRaycasterEvt::DispatchEvt(block); }

void MapController::OnEat(const Events::EatRaycasterEvt& evt) {
  touchBlocker->SetRaycastTarget(evt.eat);
}

bool MapController::IsBusy() const {
  // Overrides the other flags: while a sequence waits for a sight's view to close, the map reports
  // itself free even if touches are still blocked.
  if (waitingForPlayer) return false;
  return pointerNeedJump || locating > 0 || autoEnterPending || guidancePending ||
         touchBlocker->raycastTarget() || levelPointerView->IsJumping();
}

}  // namespace Dev::Klondike::UI
