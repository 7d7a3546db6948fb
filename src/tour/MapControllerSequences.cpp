// The map's timed parts: scrolling and the current sight, the pointer, locating, the
// automatic start from the home screen and the two travel sequences after a win.
#include "LevelManager.h"
#include "MapController.h"
#include "engine/Routine.h"
#include "engine/TweenShortcuts.h"

#include <memory>

namespace Dev::Klondike::UI {

namespace {

constexpr float jump_delay = 0.5f;
constexpr float sight_jump_back_delay = 0.3f;
constexpr float enter_after_jump = 0.5f;
constexpr float details_after_fade = 0.5f;
constexpr float map_fade = 0.3f;
constexpr float details_fade_in = 0.3f;

// Its top is above the bottom edge of the screen.
bool IsVisible(const Engine::RectTransform& rect) {
  const Engine::Rect r = rect.worldRect();
  return r.y + r.height > 0.0f;
}

}  // namespace

BaseMapItem* MapController::FindItem(const MapEntry& entry) const {
  Engine::GameObject* content = loopScrollRect->content->gameObject();
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    const auto* section = content->GetChild(i)->GetComponent<MapSection>();
    if (!section) continue;
    if (BaseMapItem* item = section->ItemOf(entry)) return item;
  }
  return nullptr;
}

LevelItem* MapController::FindLevelItem(const Level* level) const {
  return level ? static_cast<LevelItem*>(FindItem({const_cast<Level*>(level), nullptr})) : nullptr;
}

SightItem* MapController::FindSightItem(const Sight* sight) const {
  return sight ? static_cast<SightItem*>(FindItem({nullptr, const_cast<Sight*>(sight)})) : nullptr;
}

const Level* MapController::PointerLevel() const {
  const auto* item = dynamic_cast<const LevelItem*>(levelPointerView->Target());
  return item ? item->level : nullptr;
}

// Every cell above the tour's first one has the same height, so the list's top is known
// from any built cell.
float MapController::ScrollOffset() const {
  const int first = loopScrollRect->firstIndex();
  const Engine::GameObject* cell = loopScrollRect->CellObject(first);
  if (!cell) return 0.0f;
  const float top = -cell->rectTransform().anchoredPosition().y;
  return loopScrollRect->scrollOffset() - (top - static_cast<float>(first) * MapSection::height);
}

// The earliest stop still in view decides whose backdrop shows.
Sight* MapController::VisibleSight() const {
  Engine::GameObject* content = loopScrollRect->content->gameObject();
  for (std::size_t i = content->childCount(); i-- > 0;) {
    Engine::GameObject* cell = content->GetChild(i);
    const auto* section = cell->GetComponent<MapSection>();
    if (!section || !IsVisible(cell->rectTransform())) continue;
    for (std::size_t slot = 0; slot < section->levelItems().size(); ++slot) {
      const LevelItem* level = section->levelItems()[slot];
      if (level->gameObject()->activeSelf() && IsVisible(*level->rtf)) return level->level->parent;
      const SightItem* sight = section->sightItems()[slot];
      if (sight->gameObject()->activeSelf() && IsVisible(*sight->rtf)) return sight->sight;
    }
  }
  return currentSight;
}

void MapController::OnValueChanged(Engine::Vector2 position) {
  popupManager->HidePopup();
  Sight* sight = VisibleSight();
  if (sight && sight != currentSight) {
    currentSight = sight;
    ShowSightBg(sight, enter_bg_duration);
  }
  if (!pointerNeedJump) UpdatePointer();
  lastScrollRectPosition = position;
}

void MapController::UpdatePointer() {
  const Level* level = dealLevel ? dealLevel() : nullptr;
  if (!level) level = LevelManager::Instance().LatestLevel();
  levelPointerView->SetTarget(FindLevelItem(level));
}

void MapController::Locate(const Level& level, std::function<void()> onLocateFinish) {
  PLog("Locate");
  LocateCell(MapCells::GetCellIndex(list, {const_cast<Level*>(&level), nullptr}),
             std::move(onLocateFinish));
}

void MapController::Locate(const Sight& sight, std::function<void()> onLocateFinish) {
  PLog("Locate");
  LocateCell(MapCells::GetCellIndex(list, {nullptr, const_cast<Sight*>(&sight)}),
             std::move(onLocateFinish));
}

void MapController::LocateCell(int cellIndex, std::function<void()> onLocateFinish) {
  ++locating;
  StartRoutine(LocateWhenBuilt(cellIndex, std::move(onLocateFinish)));
}

Engine::Routine MapController::LocateWhenBuilt(int cellIndex,
                                               std::function<void()> onLocateFinish) {
  while (loopScrollRect->builtCount() == 0) co_await Engine::NextFrame();
  // Shared with the list, which may outlive this routine's frame.
  auto ended = std::make_shared<bool>(false);
  // The entry's cell comes to the middle of the view, clear of the top bar.
  const float middle = (loopScrollRect->rectTransform().rect().height - MapSection::height) / 2;
  loopScrollRect->ScrollToCell(
      loopScrollRect->totalCount - 1 - cellIndex, locate_speed, [ended] { *ended = true; }, middle);
  // A drag by the player ends the scroll without its callback. The condition is named, not
  // a temporary of the await: GCC 12 destroys such a temporary twice.
  std::function<bool()> scrolled = [this, ended] {
    return *ended || !loopScrollRect->isScrollingToCell();
  };
  co_await Engine::WaitUntil(std::move(scrolled));
  --locating;
  UpdatePointer();
  SafeInvoke(onLocateFinish);
}

void MapController::ShowFirstTime(Sight* sight) {
  Show(sight);
  autoEnterPending = true;
  autoEnterLevelRoutine = DelayInvoke(first_time_delay, [this] {
    autoEnterPending = false;
    if (const Level* latest = LevelManager::Instance().LatestLevel()) EnterLevel(*latest);
  });
}

void MapController::ShowAfterLevelComplete(Level* completedLevel, Level* nextLevel) {
  PLog("ShowAfterLevelComplete");
  BlockTouches(true);
  Show(currentSight);
  RunAfterFrame([this, completedLevel, nextLevel] { AfterLevelJump(completedLevel, nextLevel); },
                1);
}

void MapController::AfterLevelJump(Level* completedLevel, Level* nextLevel) {
  LevelItem* completed = FindLevelItem(completedLevel);
  LevelItem* next = FindLevelItem(nextLevel);
  if (!completed || !next) {
    pointerNeedJump = false;
    BlockTouches(false);
    if (completed) completed->UpdateItem();
    if (next) next->UpdateItem();
    return;
  }
  pointerNeedJump = true;
  levelPointerView->JumpTo(next, jump_delay, [this, completed, next, nextLevel] {
    completed->UpdateItem();
    next->UpdateItem();
    DelayInvoke(enter_after_jump, [this, nextLevel] {
      pointerNeedJump = false;
      EnterLevel(*nextLevel);
    });
  });
}

void MapController::ShowAfterUnlockSight(Level* completedLevel, Level* nextLevel, float delay) {
  pointerNeedJump = true;
  BlockTouches(true);
  Show(currentSight);
  if (!completedLevel || !nextLevel) {
    pointerNeedJump = false;
    BlockTouches(false);
    return;
  }
  Locate(*completedLevel, [this, completedLevel, nextLevel, delay] {
    DelayInvoke(delay,
                [this, completedLevel, nextLevel] { AfterSightArrive(completedLevel, nextLevel); });
  });
}

// The sight's stop stands between the two levels; when it is not built (a scroll cut the
// sequence short) the sequence goes on without the stop's animation.
void MapController::AfterSightArrive(Level* completedLevel, Level* nextLevel) {
  if (LevelItem* completed = FindLevelItem(completedLevel)) completed->UpdateItem();
  Sight* sight = nextLevel->parent;
  SightItem* sightItem = FindSightItem(sight);
  auto openDetails = [this, sight, nextLevel] {
    ShowSightBg(sight, sight_bg_duration);
    Engine::TweenAlpha(*mapCanvasGroup, 0.0f, map_fade);
    BlockTouches(false);
    DelayInvoke(details_after_fade, [this, sight, nextLevel] {
      auto after = [this, nextLevel] { AfterSightDetails(nextLevel); };
      if (!sight) return after();
      OpenSightDetails(*sight, details_fade_in, after);
    });
  };
  if (!sightItem) {
    openDetails();
    return;
  }
  levelPointerView->JumpTo(sightItem, jump_delay, nullptr);
  sightItem->StartUnlockAnim(openDetails);
}

void MapController::AfterSightDetails(Level* nextLevel) {
  BlockTouches(true);
  mapCanvasGroup->alpha = 1.0f;
  LevelItem* next = FindLevelItem(nextLevel);
  auto enter = [this, nextLevel, next] {
    if (next) next->UpdateItem();
    DelayInvoke(enter_after_jump, [this, nextLevel] {
      pointerNeedJump = false;
      EnterLevel(*nextLevel);
    });
  };
  if (!next) {
    enter();
    return;
  }
  levelPointerView->JumpTo(next, sight_jump_back_delay, enter);
}

}  // namespace Dev::Klondike::UI
