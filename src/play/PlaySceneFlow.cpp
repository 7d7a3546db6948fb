// The play screen's way through a deal and out of it: showing and restoring, the pause and
// no-move dialogs, the clock held while a dialog is open, the win with its victory dialog,
// and the way on to the next level, the plane to a new sight, or the map.

#include "AdStrategy.h"
#include "GameDialogManager.h"
#include "GameFailedDialog.h"
#include "GameLifeEvent.h"
#include "LevelManager.h"
#include "PauseDialog.h"
#include "PlaneAnimationDialog.h"
#include "PlayScene.h"
#include "RtDialogHighStars.h"
#include "RtStrategy.h"
#include "Sight.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike {

namespace {

namespace Events = Zara::Dev::Framework;

Events::Listener<Events::DialogEvent> DialogListener(
    PlayScene* self, void (PlayScene::*handler)(const Events::DialogEvent&)) {
  return Events::Listener<Events::DialogEvent>(self, handler);
}

}  // namespace

void PlayScene::Show() {
  Log("PlayScene Show");
  isShowing = true;
  gameObject()->SetActive(true);
}

void PlayScene::Hide() {
  isShowing = false;
  gameObject()->SetActive(false);
}

void PlayScene::OnEnable() {
  isShowing = true;
  if (!listeningDialogs) {
    Events::EventBusEx::Instance().AddListener(DialogListener(this, &PlayScene::OnDialogEvent));
    listeningDialogs = true;
  }
  ShowControls();
}

void PlayScene::OnDisable() {
  isShowing = false;
  if (!listeningDialogs) return;
  Events::EventBusEx::Instance().RemoveListener(DialogListener(this, &PlayScene::OnDialogEvent));
  listeningDialogs = false;
}

void PlayScene::RestoreGame() {
  LevelManager& levels = LevelManager::Instance();
  klondikeGame->level = levels.GetLevel(klondikeGame->levelId);
  if (!klondikeGame->level && levels.LatestLevel())
    Log("RestoreGame: level " + std::to_string(klondikeGame->levelId) +
        " is not in the catalogue; the deal is played as a free deal");
  DisplayGame();
}

// The clock stands while any dialog is up and runs again once the last dimming one is gone.
void PlayScene::OnDialogEvent(const Events::DialogEvent& e) {
  if (e.showDialog) return StopTimeRecord();
  const UI::GameDialogManager* manager = UI::GameDialogManager::Instance();
  if (manager && manager->blackOverlayCount > 0) return;
  if (klondikeGame->time > 0 && !klondikeGame->complete && !autoCompleting) StartTimeRecord();
}

void PlayScene::OnPauseBtn() {
  UI::PauseDialog* dialog = UI::PauseDialog::Build();
  if (!dialog) return;
  if (dialog->replayBtn)
    dialog->replayBtn->onClick.Add(dialog->CloseThenRunListener([this] { ReplayCurrentGame(); }));
  if (dialog->mapBtn)
    dialog->mapBtn->onClick.Add(dialog->CloseThenRunListener([this] { OnMap(); }));
}

void PlayScene::OnMap() {
  GameLifeEvent::Instance().OnGameEnd(klondikeGame, false);
  StopTimeRecord();
  Hide();
  if (showMap) showMap(klondikeGame->level);
}

void PlayScene::ShowGameFailDialog() {
  Log("ShowGameFailDialog");
  UI::GameFailedDialog* dialog = UI::GameFailedDialog::Build();
  if (!dialog) return;
  if (dialog->magicBtn)
    dialog->magicBtn->onClick.Add(dialog->CloseThenRunListener([this] { OnMagicBtn(); }));
  if (dialog->replayBtn)
    dialog->replayBtn->onClick.Add(dialog->CloseThenRunListener([this] { ReplayCurrentGame(); }));
}

// ---- the win ------------------------------------------------------------------------

void PlayScene::RunWin() {
  Sound("win");
  Events::EatRaycasterEvt::DispatchEvt(true);
  if (autoCompleteBtn) autoCompleteBtn->gameObject()->SetActive(false);
  if (hintBtn) hintBtn->SetInteractable(false);
  SetUndoEnable(false);
  StopTimeRecord();
  Progress().SettleWin();
  CountWin();
}

void PlayScene::CountWin() {
  if (winCounted || !klondikeGame->complete) return;
  winCounted = true;
  StopTimeRecord();
  levelAlreadyComplete = CompleteLevel();
  ToShowVictoryDialog();
}

// The player's counters and statistics, then the tour.
bool PlayScene::CompleteLevel() {
  GameLifeEvent::Instance().OnGameWin(klondikeGame);
  LevelManager& levels = LevelManager::Instance();
  // Only a level of the catalogue; a level of another text only shares its id.
  Level* level = levels.GetLevel(klondikeGame->levelId);
  if (!level || klondikeGame->level != level) return false;
  const bool completedBefore = levels.IsLevelCompleted(level->id);
  levels.CompleteLevel(*level);
  return completedBefore;
}

// The controls and the table make way for the dialog.
void PlayScene::ToShowVictoryDialog() {
  if (gameUI) {
    gameUI->ShowPlayGameUI(false);
    gameUI->ShowCoinCountView(false, true);
  }
  if (playGameScene) playGameScene->ShowAllCardAndUI(false, true);
  ShowVictoryDialog();
}

// Without the dialog's bundle the table says so in words, and the way on is one tap away.
void PlayScene::ShowVictoryDialog() {
  Log("ShowVictoryDialog");
  Events::EatRaycasterEvt::DispatchEvt(false);
  hasShowInterstialAdOnWinDlg = false;
  hasShowRewardVideoOnWinDlg = false;
  UI::VictoryDialog* dialog = UI::VictoryDialog::Build(klondikeGame->level);
  victoryDialog = dialog;
  if (!dialog) {
    ShowMessage(GameBehaviour::Language("play_solved"));
    return;
  }
  dialog->SetLevelAlreadyComplete(levelAlreadyComplete);
  dialog->SetOnNewGame([this] { OnWinDlgNewGame(); });
  dialog->SetOnRewardBtnClick([this] { OnWinDlgRewardBtnClick(); });
  dialog->SetOnBtnShowed([this] { OnWinDlgBtnShowed(); });
}

// Once the buttons are up the rating prompt may ask first; else an interstitial may follow.
void PlayScene::OnWinDlgBtnShowed() {
  if (RtStrategy::Instance().DecideRtType() == RtDialogType::HighStars) {
    UI::RtDialogHighStars::Build();
    return;
  }
  AdStrategy& ads = AdStrategy::Instance();
  if (ads.GetInterstialAdBehaviour() != InterstialAdBehaviour::delay1p3_seconds_after_win_dialog ||
      !ads.IsInterstialAdLoaded())
    return;
  winDialogInterRoutine = DelayInvoke(1.3f, [this] {
    hasShowInterstialAdOnWinDlg = true;
    AdStrategy::Instance().ShowInterstial(nullptr, InterAdType::_1_3s_after_win_page);
  });
}

void PlayScene::OnWinDlgRewardBtnClick() {
  hasShowRewardVideoOnWinDlg = true;
  winDialogInterRoutine = SafeStopRoutine(winDialogInterRoutine);
}

void PlayScene::OnWinDlgNewGame() {
  Log("OnWinDlgNewGame");
  winDialogInterRoutine = SafeStopRoutine(winDialogInterRoutine);
  Engine::WeakRef<PlayScene> self(this);
  auto next = [self] {
    if (PlayScene* alive = self.Get()) alive->DecideNextLevel();
  };
  AdStrategy& ads = AdStrategy::Instance();
  const InterstialAdBehaviour behaviour = ads.GetInterstialAdBehaviour();
  if (behaviour == InterstialAdBehaviour::None || hasShowRewardVideoOnWinDlg) return next();
  if (behaviour == InterstialAdBehaviour::instantly_when_close_win_dialog)
    return ads.ShowInterstial(next, InterAdType::win_to_game);
  if (hasShowInterstialAdOnWinDlg) return next();
  ads.ShowInterstial(next, InterAdType::_1_3s_after_win_page);
}

// The next level; the plane first when it opens a new sight; the map after the last level
// or a free deal.
void PlayScene::DecideNextLevel() {
  const Level* current = klondikeGame->level;
  const Level* next = current ? LevelManager::Instance().NextLevel(*current) : nullptr;
  if (next && !levelAlreadyComplete && next->parent && next->parent != current->parent)
    return ShowPlaneAnimation(*current, *next);
  DismissVictoryDialog();
  Hide();
  if (next && showAfterLevelComplete) return showAfterLevelComplete(*current, *next);
  if (showMap) showMap(current);
}

// The plane flies to the new sight while the map, behind it, runs its after-sight sequence
// from the plane's middle on.
void PlayScene::ShowPlaneAnimation(const Level& current, const Level& next) {
  UI::PlaneAnimationDialog* plane = UI::PlaneAnimationDialog::Build();
  if (plane) {
    Events::EatRaycasterEvt::DispatchEvt(true);
    plane->SetSight(*next.parent);
    plane->onComplete = [] { Events::EatRaycasterEvt::DispatchEvt(false); };
  }
  DismissVictoryDialog();
  Hide();
  if (showAfterUnlockSight)
    return showAfterUnlockSight(current, next, plane ? plane_animation_duration / 2 : 0.0f);
  if (showAfterLevelComplete) showAfterLevelComplete(current, next);
}

void PlayScene::DismissVictoryDialog() {
  if (UI::VictoryDialog* dialog = victoryDialog.Get()) dialog->DismissWithFade();
  victoryDialog = {};
}

}  // namespace Dev::Klondike
