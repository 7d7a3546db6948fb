#include "CanvasController.h"

#include "AdStrategy.h"
#include "BackgroundManager.h"
#include "ButtonSound.h"
#include "GameAudios.h"
#include "GameContext.h"
#include "GameInProgress.h"
#include "GameLifeEvent.h"
#include "LevelManager.h"
#include "ScreenLayout.h"
#include "SettingDialog.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Dev::Klondike {

const char* ScreenName(MainScreen screen) {
  switch (screen) {
    case MainScreen::Home:
      return "home";
    case MainScreen::Map:
      return "map";
    case MainScreen::Game:
      return "game";
    case MainScreen::Theme:
      return "theme";
  }
  return "home";
}

void CanvasController::Awake() {
  if (GameContext* context = GameContext::Instance()) context->canvasController = this;
}

void CanvasController::Start() {
  auto wire = [this](Engine::Button* button, std::function<void()> action) {
    if (button) wired.emplace_back(button, button->onClick.Add(std::move(action)));
  };
  wire(settingBtn, [this] { OnSettingBtnClick(); });
  wire(exitBtn, [this] { OnExitBtnClick(); });
  wire(themeBtn, [this] { OnThemeBtnClick(); });
  WireTour();
  // The canvas takes the screen's size at the start of the next frame; the table is laid
  // out for it.
  RunAfterFrame(*this, 1, [this] {
    BuildPlayScreen();
    if (!ApplyFirstDeal()) PickFirstScreen();
    ready = true;
  });
}

// The map and the home screen deal through the play screen; the map tells when it takes
// the screen by itself (after a win, or from the home screen's first launch).
void CanvasController::WireTour() {
  auto start = [this](const Level& level) { StartLevel(level); };
  if (mapController) {
    mapController->startLevel = start;
    mapController->onShow = [this] {
      HoldSightPictures();  // a theme reached during the run
      if (current != MainScreen::Map) Show(MainScreen::Map);
    };
    mapController->dealLevel = [this]() -> Level* {
      const KlondikeGame* game = playScene ? playScene->klondikeGame : nullptr;
      if (!game || !game->level) return nullptr;
      Level* level = LevelManager::Instance().GetLevel(game->level->id);
      return level == game->level ? level : nullptr;
    };
  }
  auto sightBg = [](const Sight& sight, float duration) {
    if (BackgroundManager* background = BackgroundManager::Instance())
      background->ShowSightBg(&sight, duration);
  };
  if (mapController) mapController->showSightBg = sightBg;
  HoldSightPictures();
  if (homeScene) {
    homeScene->startLevel = start;
    homeScene->showSightBg = sightBg;
    homeScene->mapController = mapController;
    homeScene->showMap = [this] { Show(MainScreen::Map); };
    homeScene->hideToolBar = [this] {
      for (Engine::Button* button : {settingBtn, themeBtn})
        if (button) button->gameObject()->SetActive(false);
    };
  }
}

// The map's round pictures of every theme reached so far, each held once; later themes
// come when reached.
void CanvasController::HoldSightPictures() {
  GameContext* context = GameContext::Instance();
  const Theme* latest = LevelManager::Instance().LatestTheme();
  if (!context || !latest) return;
  GameTheme* theme = &context->gameTheme;
  UI::SightItem::roundPicture = [theme](const Sight& sight) {
    return theme->GetSightRound(&sight);
  };
  if (MapSkin::SpritePtr placeholder =
          theme->GetPlaceholder({UI::SightItem::size, UI::SightItem::size}))
    mapController->skin.sightPlaceholder = placeholder;
  for (int id = static_cast<int>(heldThemes.size()); id <= latest->id; ++id) {
    theme->HoldThemeBundle(id);
    heldThemes.push_back(id);
  }
}

void CanvasController::OnDestroy() {
  if (GameContext* context = GameContext::Instance()) {
    for (const int id : heldThemes) context->gameTheme.LetGoThemeBundle(id);
  }
  heldThemes.clear();
  UI::SightItem::roundPicture = nullptr;
  for (auto& [button, id] : wired) button->onClick.Remove(id);
  wired.clear();
  if (GameCard::pictures == pictures.get()) GameCard::pictures = nullptr;
  GameContext* context = GameContext::Instance();
  if (context && UI::VictoryDialog::gameTheme == &context->gameTheme)
    UI::VictoryDialog::gameTheme = nullptr;
  if (context && context->canvasController == this) context->canvasController = nullptr;
}

void CanvasController::BuildPlayScreen() {
  GameContext* context = GameContext::Instance();
  if (!playScene || !context) return;
  pictures = std::make_unique<ThemeCardPictures>(context->gameTheme);
  GameCard::pictures = pictures.get();
  playScene->klondikeGame = context->klondikeGame.get();
  playScene->random = &context->random;
  playScene->boardCodec = &context->boardEncodeDecode;
  UI::VictoryDialog::random = &context->random;
  UI::VictoryDialog::gameTheme = &context->gameTheme;
  playScene->skin = skin;
  playScene->localize = [](std::string_view key) { return Language(std::string(key)); };
  WirePlayToMap();
  playScene->playSound = [](std::string_view event) {
    if (GameAudios* audios = GameAudios::Instance()) audios->OnSoundEvent(event);
  };
  const Engine::Vector2 size = playScene->rectTransform().rect().Size();
  const bool portrait = size.y >= size.x;
  playScene->gameObject()->SetActive(true);
  playScene->measureBannerRoom = [this] {
    const auto* canvas = gameObject()->GetComponentInParent<Engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const AdStrategy& ads = AdStrategy::Instance();
    return ads.HasClient() ? float(ads.GetSuggestBannerAdHeight()) / scale : 0.0f;
  };
  playScene->bannerRoom = playScene->measureBannerRoom();
  playScene->loadLayout = [this](bool portraitLayout) -> Engine::GameObject& {
    Engine::GameObject& layout = PlayLayout(portraitLayout);
    ButtonSound::AddToEveryButton(layout);
    return layout;
  };
  playScene->BuildContent(PlayLayout(portrait), portrait,
                          firstDeal.leftHand || gameData().LeftHand());
  ButtonSound::AddToEveryButton(*playScene->gameObject());
  winCounted = context->klondikeGame->complete;
}

// The play screen's layout from the screens' bundle, for the orientation; an empty one (the
// table without its controls, logged) when the bundle cannot give it.
Engine::GameObject& CanvasController::PlayLayout(bool portrait) {
  const char* file = portrait ? "play.layout.json" : "play_land.layout.json";
  Engine::GameObject* parent = playScene->gameObject();
  if (Engine::GameObject* layout = LoadScreenLayout(*parent, file, "the play screen"))
    return *layout;
  Engine::GameObject* empty = world().CreateObject("PlayScene", parent);
  empty->rectTransform().SetAnchorMin({0, 0});
  empty->rectTransform().SetAnchorMax({1, 1});
  empty->rectTransform().SetSizeDelta({0, 0});
  return *empty;
}

// After a win the map plays its travel sequence, which ends on the next level's deal.
void CanvasController::WirePlayToMap() {
  if (!mapController) return;
  auto inTour = [](const Level& level) { return LevelManager::Instance().GetLevel(level.id); };
  playScene->showMap = [this](const Level* level) {
    Sight* sight = level ? level->parent : nullptr;
    mapController->Show(sight ? sight : LevelManager::Instance().LatestSight());
    if (level) mapController->Locate(*level);
  };
  playScene->showAfterLevelComplete = [this, inTour](const Level& completed, const Level& next) {
    mapController->ShowAfterLevelComplete(inTour(completed), inTour(next));
  };
  playScene->showAfterUnlockSight = [this, inTour](const Level& completed, const Level& next,
                                                   float delay) {
    mapController->ShowAfterUnlockSight(inTour(completed), inTour(next), delay);
  };
}

// A deal in progress shows on the play screen; otherwise the map at the latest sight.
void CanvasController::PickFirstScreen() {
  const KlondikeGame& game = *GameContext::Instance()->klondikeGame;
  if (!firstDeal.onTable && (game.transformCount == 0 || game.complete)) {
    Show(MainScreen::Map);
    return;
  }
  Show(MainScreen::Game);
  ShowDeal(false);
}

bool CanvasController::ApplyFirstDeal() {
  KlondikeGame& game = *GameContext::Instance()->klondikeGame;
  if (firstDeal.levelId) {
    const Level* level = LevelManager::Instance().GetLevel(*firstDeal.levelId);
    if (level && StartLevel(*level)) return true;
    // A designer asked for a level that is not there: say so and end, as a bad option would.
    Engine::Log::Error("no level " + std::to_string(*firstDeal.levelId) + " in the catalogue");
    GameContext::Instance()->exitCode = 1;
    GameContext::Instance()->FakeQuit();
    return false;
  }
  if (firstDeal.textLevel) return StartLevel(*firstDeal.textLevel);
  if (!firstDeal.randomSeed) return false;
  Pcg32 seeded(*firstDeal.randomSeed);
  GameInProgress(game).NewDeal(KlondikeGame::RandomBoard(seeded), firstDeal.draw);
  GameLifeEvent::Instance().OnNewGame(&game, false);
  Show(MainScreen::Game);
  ShowDeal(true);
  return true;
}

bool CanvasController::StartLevel(const Level& level) {
  GameContext* context = GameContext::Instance();
  if (!context || !playScene || !playScene->playGameScene) return false;
  Show(MainScreen::Game);
  if (!playScene->NewGame(level)) return false;
  ShowBackdrop(MainScreen::Game);  // the new level's sight
  winCounted = false;
  return true;
}

void CanvasController::StartLatestLevel() {
  if (const Level* level = LevelManager::Instance().LatestLevel()) StartLevel(*level);
}

void CanvasController::ShowDeal(bool animate) {
  playScene->StopTimeRecord();
  if (animate) {
    playScene->DisplayGame();
  } else {
    playScene->RestoreGame();
  }
  winCounted = playScene->klondikeGame->complete;
  if (animate) playScene->playGameScene->DealAnimation();
}

void CanvasController::Show(MainScreen screen) {
  current = screen;
  auto showIf = [](auto* shown, bool show) {
    if (shown && show) shown->Show();
    if (shown && !show) shown->Hide();
  };
  showIf(homeScene, screen == MainScreen::Home);
  if (mapController && screen == MainScreen::Map && !mapController->IsShowing())
    mapController->Show(LevelManager::Instance().LatestSight());
  if (mapController && screen != MainScreen::Map && mapController->IsShowing())
    mapController->Hide();
  if (themeListController && screen == MainScreen::Theme) themeListController->Show();
  if (themeListController && screen != MainScreen::Theme && themeListController->IsShowing())
    themeListController->Hide();
  if (playScene) playScene->gameObject()->SetActive(screen == MainScreen::Game);
  ShowBackdrop(screen);
  // The play screen wants the banner; the map puts it away.
  if (screen == MainScreen::Game) AdStrategy::Instance().ShowBanner(true);
  if (screen == MainScreen::Map) AdStrategy::Instance().ShowBanner(false);
  // The shared bar: exit leaves the map and the theme list; the theme list opens from home.
  if (gameUI) gameUI->SetActive(screen != MainScreen::Game);
  if (exitBtn)
    exitBtn->gameObject()->SetActive(screen == MainScreen::Map || screen == MainScreen::Theme);
  if (themeBtn) themeBtn->gameObject()->SetActive(screen == MainScreen::Home);
  if (settingBtn)
    settingBtn->gameObject()->SetActive(screen != MainScreen::Map && screen != MainScreen::Theme);
}

// Home has its own picture; the map and the table show the sight of the player's level.
void CanvasController::ShowBackdrop(MainScreen screen) {
  BackgroundManager* background = BackgroundManager::Instance();
  if (!background) return;
  if (screen == MainScreen::Home) return background->ShowHomeBg();
  if (screen == MainScreen::Theme) return background->HideHomeBg();
  const KlondikeGame* game = playScene ? playScene->klondikeGame : nullptr;
  const Level* level = game && game->level && screen == MainScreen::Game
                           ? game->level
                           : LevelManager::Instance().LatestLevel();
  background->ShowSightBg(level ? level->parent : nullptr, BackgroundManager::screen_fade);
}

void CanvasController::OnExitBtnClick() {
  if (current != MainScreen::Map && current != MainScreen::Theme) return;
  Show(MainScreen::Home);
}

void CanvasController::OnThemeBtnClick() { Show(MainScreen::Theme); }

void CanvasController::OnSettingBtnClick() { UI::SettingDialog::Build(); }

bool CanvasController::IsTableIdle() const {
  if (!ready || !playScene || !playScene->playGameScene) return false;
  if (playScene->klondikeGame->complete && !winCounted) return false;
  if (GameCard::IsProcessingGameCard() || GameCard::moving_card_count() > 0 ||
      GameCard::flipping_to_waste_card_count() > 0 || playScene->IsAutoCompleting() ||
      playScene->usingMagic || playScene->ignoreBottomBtns)
    return false;
  if (playScene->eatRaycaster && playScene->eatRaycaster->IsEating()) return false;
  return !playScene->playGameScene->AnyCardAnimating();
}

// Late, so that a win that landed with this frame's animations counts in this frame.
void CanvasController::LateUpdate() {
  if (ready) CountWin();
}

// The play screen counts a won deal; a deal completed away from the table's animations is
// handed to it here, late in its frame. Then the state the win left is saved.
void CanvasController::CountWin() {
  KlondikeGame* game = playScene ? playScene->klondikeGame : nullptr;
  if (!game) return;
  if (!game->complete) {
    winCounted = false;
    return;
  }
  if (winCounted) return;
  winCounted = true;
  playScene->CountWin();
  if (GameContext* context = GameContext::Instance()) context->SaveState();
}

}  // namespace Dev::Klondike
