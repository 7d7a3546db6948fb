// The tour map screen: every level as a numbered stop and every sight after the first as
// a round picture in front of its levels, on a recycling vertical list whose far end is
// the start of the tour. A pointer marks the player's level; the map locates entries,
// plays the travel sequences after a win (the pointer moving on, a sight unlocking) and
// then starts the next deal. What lies outside the tour (dealing a level, the backdrop,
// the sight dialogs, switching screens) is reached through the hooks the application
// sets. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "GameBehaviour.h"
#include "GameEvents.h"
#include "GameGuidance.h"
#include "LevelPointerView.h"
#include "MapCells.h"
#include "MapSection.h"
#include "MapSkin.h"
#include "PopupManager.h"
#include "engine/CanvasGroup.h"
#include "engine/LoopVerticalScrollRect.h"

namespace Dev::Klondike::UI {

class MapController : public GameBehaviour {
 public:
  // A copy starts unbuilt: the screen's objects belong to the original.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<MapController>();
  }

  static constexpr float locate_speed = 5000.0f;
  static constexpr float first_time_delay = 3.0f;
  static constexpr float enter_bg_duration = 0.3f;
  static constexpr float sight_bg_duration = 0.5f;

  // The screen, hidden, stretched over parent; the catalogue must be built.
  static MapController& Create(Engine::GameObject& parent, const MapSkin& skin);

  void Show(Sight* sight);
  void Hide();
  bool IsShowing() const { return isShowing; }
  // Shows the map, then enters the latest level after a while unless a touch comes first.
  void ShowFirstTime(Sight* sight);
  void Locate(const Level& level, std::function<void()> onLocateFinish = nullptr);
  void Locate(const Sight& sight, std::function<void()> onLocateFinish = nullptr);
  void OnLocateBtnClick();
  // The pointer moves on to the next level, whose deal then starts.
  void ShowAfterLevelComplete(Level* completedLevel, Level* nextLevel);
  // The pointer moves to the newly reached sight, which unlocks and opens; then the next
  // level's deal starts.
  void ShowAfterUnlockSight(Level* completedLevel, Level* nextLevel, float delay);

  void OnLevelItemClick(LevelItem& item);
  void OnSightItemClick(SightItem& item);

  // The built, shown item of an entry; none while its cell is not built.
  LevelItem* FindLevelItem(const Level* level) const;
  SightItem* FindSightItem(const Sight* sight) const;
  // A sequence, a locate or a pending automatic start owns the map (not while a sequence
  // waits for the player to close a sight's view).
  bool IsBusy() const;
  // The level the pointer marks, and how far the list is scrolled (units from its top).
  const Level* PointerLevel() const;
  float ScrollOffset() const;

  // Hooks. startLevel deals a level on the play screen and shows it; showSightBg puts a
  // sight's backdrop up over a duration; onShow tells the canvas the map took the screen;
  // dealLevel names the level of the deal in progress (none for a random deal).
  std::function<void(const Level&)> startLevel;
  std::function<void(const Sight&, float)> showSightBg;
  std::function<void()> onShow;
  std::function<Level*()> dealLevel;

  MapSkin skin;
  MapCells::Cells list;
  Engine::LoopVerticalScrollRect* loopScrollRect = nullptr;
  PopupManager* popupManager = nullptr;
  Engine::CanvasGroup* mapCanvasGroup = nullptr;
  GameGuidance* gameGuidance = nullptr;
  LevelPointerView* levelPointerView = nullptr;
  Engine::Button* locateBtn = nullptr;
  Engine::Image* touchBlocker = nullptr;
  bool isShowing = false;
  Sight* currentSight = nullptr;
  bool pointerNeedJump = false;
  bool autoEnterPending = false;
  Engine::RoutineHandle autoEnterLevelRoutine;
  Engine::Vector2 lastScrollRectPosition{};

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitScrollView();
  void DecideGuidance();
  void OnValueChanged(Engine::Vector2 position);
  Sight* VisibleSight() const;
  void UpdatePointer();
  BaseMapItem* FindItem(const MapEntry& entry) const;
  void LocateCell(int cellIndex, std::function<void()> onLocateFinish);
  Engine::Routine LocateWhenBuilt(int cellIndex, std::function<void()> onLocateFinish);
  // Hides the map, deals the level and puts its sight's backdrop up.
  void EnterLevel(const Level& level);
  void BlockTouches(bool block);
  void OnEat(const Zara::Dev::Framework::EatRaycasterEvt& evt);
  void OnThemeLoaded(const Zara::Dev::Framework::ThemeLoadedEvt& evt);
  void ShowSightBg(Sight* sight, float duration);
  void AfterLevelJump(Level* completedLevel, Level* nextLevel);
  void AfterSightArrive(Level* completedLevel, Level* nextLevel);
  void AfterSightDetails(Level* nextLevel);
  // The sight's full view, fading in when fade is above 0; afterClose runs once it is gone
  // (at once when it cannot open).
  void OpenSightDetails(Sight& sight, float fade, std::function<void()> afterClose);

  int locating = 0;
  bool guidancePending = false;
  bool guidanceDecided = false;
  bool waitingForPlayer = false;
  bool enteringLevel = false;
};

}  // namespace Dev::Klondike::UI
