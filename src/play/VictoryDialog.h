// The celebration of a won level: the intelligence counter grows by 40 to 49, the bar of
// the level's sight fills by one level, the last level of a sight pays its coins and shows
// the sight unlocked, then continue (and, from the fifth level on, a rewarded video for
// coins) appear. Decides nothing about where play goes next: it calls the opener's
// actions. Binds the fields of its layout by name. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "BaseDialog.h"
#include "CoinCountView.h"
#include "IRandom.h"
#include "Intelligence.h"
#include "Level.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RoutineHandle.h"
#include "engine/Text.h"

namespace Dev::Klondike {
class GameTheme;
}

namespace Dev::Klondike::UI {

class VictoryDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "victorydialog";
  static constexpr int reward_coin_count = 100;
  // The video is offered once this level is completed.
  static constexpr int reward_from_level_id = 4;
  static constexpr int intelligence_min = 40;
  static constexpr int intelligence_max = 49;
  static constexpr int progress_per_level = 100;
  // Room kept above and below the panel for its ribbon and the coin counter.
  static constexpr float panel_margin = 160;

  // Plugged in by the application: the toast of the platform and the random generator.
  static inline std::function<void(const std::string&)> showToast;
  static inline IRandom* random = nullptr;
  // The card theme whose sight pictures the bar shows; none leaves the layout's picture.
  static inline const GameTheme* gameTheme = nullptr;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<VictoryDialog>(); }
  // The dialog of the won level.
  static VictoryDialog* Build(const Level* wonLevel);

  // A replayed level shows no progress and pays no sight bonus.
  void SetLevelAlreadyComplete(bool levelAlreadyComplete);
  void SetOnNewGame(std::function<void()> action) { newGameAction = std::move(action); }
  void SetOnRewardBtnClick(std::function<void()> action) { onRewardBtnClick = std::move(action); }
  void SetOnBtnShowed(std::function<void()> action) { onBtnShowed = std::move(action); }
  void DismissWithFade();

  // The showing sequence's state, for the screen's report.
  bool ButtonsShown() const { return buttonsShown; }
  bool Chosen() const { return chosen; }
  bool RewardOffered() const;
  bool SightUnlocked() const { return sightUnlocked; }
  int AddedIntelligence() const { return addedIntelligence; }
  // Empty while the bar is hidden (no sight, or a replay).
  std::string ProgressText() const { return showBar && progressTxt ? progressTxt->text() : ""; }

  const Level* level = nullptr;
  Engine::CanvasGroup* dialogCanvasGroup = nullptr;
  Engine::GameObject* UIPanel = nullptr;
  Engine::Text* completeTxt = nullptr;
  Intelligence* intelligence = nullptr;
  Engine::GameObject* newSceneUnlockedTxt = nullptr;
  Engine::Button* SightInfoBtn = nullptr;
  Engine::GameObject* progressSlider = nullptr;
  Engine::RectTransform* progressFill = nullptr;
  Engine::Text* progressTxt = nullptr;
  Engine::Button* progressSightBtn = nullptr;
  Engine::Image* progressSightRimImg = nullptr;
  Engine::Image* progressSightImg = nullptr;
  Engine::RectTransform* panelRtf = nullptr;
  Engine::Button* rewardBtn = nullptr;
  Engine::Text* rewardBtnTxt = nullptr;
  Engine::Button* nextLevelBtn = nullptr;
  Engine::Image* nextLevelBtnRimImg = nullptr;
  Engine::RectTransform* rewardCoinRtf = nullptr;
  CoinCountView* coinCountView = nullptr;
  Engine::RectTransform* nexeLevelPointerRtf = nullptr;
  // Opens the details of the won level's sight; plugged in by the tour.
  static inline std::function<void(const Level&)> showSightDetails;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindFields();
  void SetUpContent();
  Engine::Routine ShowSequence();
  void RunButtonSequence();
  void FillProgress();
  void SetProgress(float value) const;
  void StartThemeUnlockAnim();
  void OnContinueBtnClick();
  void OnRewardBtnClick();
  void OnRewardVideoClosed(bool rewarded);
  void FitPanel() const;
  void SetButtonsInteractable(bool interactable) const;
  int SightIndex() const;
  int SightLevelCount() const;

  std::function<void()> newGameAction;
  std::function<void()> onRewardBtnClick;
  std::function<void()> onBtnShowed;
  Engine::RoutineHandle delayShowNextLevelPointerRoutine;
  Engine::RoutineHandle onBtnShowedRoutine;
  bool showBar = false;
  bool buttonsShown = false;
  bool chosen = false;
  bool sightUnlocked = false;
  int addedIntelligence = 0;
};

}  // namespace Dev::Klondike::UI
