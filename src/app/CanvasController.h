// The main canvas of the home scene: switches between its four screens (home, tour map,
// play, theme list) so that exactly one shows, wires the shared top bar (settings, exit,
// theme), picks the first screen, starts levels on the play screen and counts a won deal
// once. Tells whether the table is idle, for the saving and the scripts. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "DrawMode.h"
#include "GameBehaviour.h"
#include "HomeScene.h"
#include "Level.h"
#include "MapController.h"
#include "PlayScene.h"
#include "ThemeCardPictures.h"
#include "ThemeListController.h"
#include "engine/Button.h"

namespace Dev::Klondike {

enum class MainScreen : int32_t { Home = 0, Map = 1, Game = 2, Theme = 3 };
const char* ScreenName(MainScreen screen);

// What a run asks to show first instead of the usual rule (designers' and tests' options).
struct FirstDealRequest {
  std::optional<int> levelId;          // a level of the installed catalogue
  std::optional<Level> textLevel;      // a level of another level text
  std::optional<uint64_t> randomSeed;  // a random deal of that seed
  DrawMode draw = DrawMode::One;       // its draw mode
  bool onTable = false;                // the play screen with the board as it stands
  bool leftHand = false;               // the left-handed table for this run, whatever is stored
};

class CanvasController : public GameBehaviour {
 public:
  // A copy starts unwired: the screens it switches belong to the original.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<CanvasController>();
  }

  UI::HomeScene* homeScene = nullptr;
  ThemeListController* themeListController = nullptr;
  UI::MapController* mapController = nullptr;
  PlayScene* playScene = nullptr;
  Engine::GameObject* gameUI = nullptr;
  Engine::Button* settingBtn = nullptr;
  Engine::Button* exitBtn = nullptr;
  Engine::Button* themeBtn = nullptr;
  PlaySceneSkin skin;
  FirstDealRequest firstDeal;

  void OnExitBtnClick();
  void OnThemeBtnClick();
  void OnSettingBtnClick();

  void Show(MainScreen screen);
  MainScreen CurrentScreen() const { return current; }
  // Deals the level on the play screen and shows it.
  bool StartLevel(const Level& level);
  // The first screen is up and nothing on the table moves or holds touches.
  bool IsTableIdle() const;
  bool IsReady() const { return ready; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildPlayScreen();
  Engine::GameObject& PlayLayout(bool portrait);
  void WirePlayToMap();
  void WireTour();
  void HoldSightPictures();
  void PickFirstScreen();
  bool ApplyFirstDeal();
  void StartLatestLevel();
  void ShowDeal(bool animate);
  void CountWin();
  void ShowBackdrop(MainScreen screen);

  MainScreen current = MainScreen::Home;
  bool ready = false;
  bool winCounted = false;
  std::unique_ptr<ThemeCardPictures> pictures;
  std::vector<int> heldThemes;
  std::vector<std::pair<Engine::Button*, Engine::Action<>::Id>> wired;
};

}  // namespace Dev::Klondike
