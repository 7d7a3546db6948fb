/*
 * Runs the dialog after a won deal, from counting up the intelligence to the choice that leads on.
 * Build hands over the level and fills in the content, which needs the fields bound in Awake;
 * Start then plays the timed sequence that shows the panel, the buttons and the sight's bar. Taps
 * count only once buttonsShown is set, and chosen lets a single choice through. Either choice ends
 * in newGameAction, straight away for continue and after the video for the reward.
 */
#include "VictoryDialog.h"

#include <string>

#include "AdStrategy.h"
#include "GameData.h"
#include "GameTheme.h"
#include "LevelManager.h"
#include "PlayerCounters.h"
#include "Sight.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/WeakRef.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

// Null both when the layout lacks the object and when the object lacks the component, so a bound
// field needs a test before use.
template <class T>
T* Bound(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? child->GetComponent<T>() : nullptr;
}

Engine::RectTransform* BoundRect(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? &child->rectTransform() : nullptr;
}

}  // namespace

VictoryDialog* VictoryDialog::Build(const Level* wonLevel) {
  VictoryDialog* dialog = CreateDialog<VictoryDialog>(bundle_name);
  if (dialog) {
    // Must precede SetUpContent, which takes the title, the sight's picture and the bar from the
    // level.
    dialog->level = wonLevel;
    dialog->SetUpContent();
  }
  return dialog;
}

void VictoryDialog::Awake() {
  BaseDialog::Awake();
  BindFields();
  if (SightInfoBtn) {
    SightInfoBtn->onClick.Add([this] {
      if (level && showSightDetails) showSightDetails(*level);
    });
  }
  if (rewardBtn) rewardBtn->onClick.Add([this] { OnRewardBtnClick(); });
  if (nextLevelBtn) nextLevelBtn->onClick.Add([this] { OnContinueBtnClick(); });
  // The sight's picture leads on like continue.
  if (progressSightBtn) progressSightBtn->onClick.Add([this] { OnContinueBtnClick(); });
}

void VictoryDialog::BindFields() {
  Engine::GameObject& root = *gameObject();
  dialogCanvasGroup = root.GetComponent<Engine::CanvasGroup>();
  UIPanel = FindDescendant(root, "UIPanel");
  completeTxt = Bound<Engine::Text>(root, "completeTxt");
  if (Engine::GameObject* meter = FindDescendant(root, "intelligence"))
    intelligence = meter->AddComponent<Intelligence>();
  newSceneUnlockedTxt = FindDescendant(root, "newSceneUnlockedTxt");
  SightInfoBtn = BindButton("SightInfoBtn");
  progressSlider = FindDescendant(root, "progressSlider");
  // Searched under the slider and not the root, so a "Fill" elsewhere in the layout is not picked
  // up.
  if (progressSlider) progressFill = BoundRect(*progressSlider, "Fill");
  progressTxt = Bound<Engine::Text>(root, "progressTxt");
  progressSightBtn = BindButton("progressSightBtn");
  progressSightRimImg = Bound<Engine::Image>(root, "progressSightRimImg");
  progressSightImg = Bound<Engine::Image>(root, "progressSightImg");
  panelRtf = BoundRect(root, "panelRtf");
  rewardBtn = BindButton("rewardBtn");
  rewardBtnTxt = Bound<Engine::Text>(root, "rewardBtnTxt");
  nextLevelBtn = BindButton("nextLevelBtn");
  nextLevelBtnRimImg = Bound<Engine::Image>(root, "nextLevelBtnRimImg");
  rewardCoinRtf = BoundRect(root, "rewardCoinRtf");
  nexeLevelPointerRtf = BoundRect(root, "nexeLevelPointerRtf");
  if (Engine::GameObject* counter = FindDescendant(root, "coinCountView")) {
    coinCountView = counter->AddComponent<CoinCountView>();
    coinCountView->coinIcon = BoundRect(*counter, "coinRtf");
    coinCountView->coinTxt = Bound<Engine::Text>(*counter, "coinCountTxt");
  }
}

// Texts, the bar at the level's place in its sight, the video offer, everything hidden.
void VictoryDialog::SetUpContent() {
  // A free deal (no level of the tour) is simply solved.
  if (completeTxt) {
    // Ids count from 0 and the title from 1: id 4 reads as level 5.
    completeTxt->SetText(
        level ? LanFormat("victory_dialog_level_complete", {std::to_string(level->id + 1)})
              : Language("play_solved"));
  }
  if (intelligence) intelligence->rectTransform().SetLocalScale({0, 0, 1});
  if (rewardBtnTxt)
    rewardBtnTxt->SetText(
        LanFormat("victory_dialog_reward_btn", {std::to_string(reward_coin_count)}));
  // True only with a level, a parent and a valid index, which is why level->parent is used below
  // without another test.
  showBar = SightLevelCount() > 0;
  if (progressSightImg && gameTheme && showBar) {
    if (auto picture = gameTheme->GetSightOrPlaceholder(level->parent, SightPictureSize::Round))
      progressSightImg->SetSprite(picture);
  }
  if (progressSlider) progressSlider->SetActive(showBar);
  if (showBar) {
    if (progressTxt)
      progressTxt->SetText(std::to_string(SightIndex()) + "/" + std::to_string(SightLevelCount()));
    // Starts the bar before this win: the fourth level of ten has index 3 and shows 3/10 until
    // FillProgress moves it to 4/10.
    SetProgress(static_cast<float>(SightIndex() * progress_per_level));
  }
  const bool offer = AdStrategy::Instance().IsVideoAdLoaded() &&
                     LevelManager::Instance().IsLevelCompleted(reward_from_level_id);
  if (rewardBtn) rewardBtn->gameObject()->SetActive(offer);
  if (!offer && nextLevelBtn) {
    Engine::RectTransform& rect = nextLevelBtn->rectTransform();
    // Without the video button beside it, continue moves to x = 0 and keeps its height.
    rect.SetAnchoredPosition({0, rect.anchoredPosition().y});
  }
  for (Engine::GameObject* hidden :
       {newSceneUnlockedTxt, nexeLevelPointerRtf ? nexeLevelPointerRtf->gameObject() : nullptr,
        progressSightRimImg ? progressSightRimImg->gameObject() : nullptr,
        nextLevelBtnRimImg ? nextLevelBtnRimImg->gameObject() : nullptr, UIPanel}) {
    if (hidden) hidden->SetActive(false);
  }
}

// Call it before the sequence reaches FillProgress. With showBar off a repeated win neither moves
// the bar nor pays the sight's coins again.
void VictoryDialog::SetLevelAlreadyComplete(bool levelAlreadyComplete) {
  if (!levelAlreadyComplete) return;
  showBar = false;
  if (progressSlider) progressSlider->SetActive(false);
}

bool VictoryDialog::RewardOffered() const {
  // Reads the button's own flag as SetUpContent left it, so a video that loads later does not
  // bring the offer back.
  return rewardBtn && rewardBtn->gameObject()->activeSelf();
}

int VictoryDialog::SightIndex() const { return level ? IndexInParent(*level) : -1; }

int VictoryDialog::SightLevelCount() const {
  // A level that its parent does not list has a negative index and counts as 0, which hides the
  // bar.
  return level && level->parent && SightIndex() >= 0 ? level->parent->TotalLevelCount() : 0;
}

void VictoryDialog::Start() {
  BaseDialog::Start();
  FitPanel();
  StartRoutine(ShowSequence());
}

// A short screen (a landscape window) shows the whole panel, smaller.
void VictoryDialog::FitPanel() const {
  if (!panelRtf) return;
  const float room = rectTransform().rect().height;
  const float need = panelRtf->rect().height + 2 * panel_margin;
  // A panel needing 1000 in a room of 800 is scaled to 0.8. It is never enlarged, and a room of 0
  // keeps scale 1 so that the panel does not vanish.
  const float scale = need > room && room > 0 ? room / need : 1.0f;
  panelRtf->SetLocalScale({scale, scale, 1});
}

Engine::Routine VictoryDialog::ShowSequence() {
  if (intelligence) intelligence->Show();
  co_await Engine::Wait(0.8f);
  if (intelligence) intelligence->Big();
  const int from = gameData().Intelligence();
  // Without a random source the win adds the minimum.
  addedIntelligence =
      random ? random->Range(intelligence_min, intelligence_max + 1) : intelligence_min;
  const int to = PlayerCounters::SaturatingAdd(from, addedIntelligence);
  // Every value on the way is stored, so every counter of it follows.
  Engine::TweenCount(world().tweens(), this, from, to, 2.0f,
                     [](int value) { GameData::Instance().SetIntelligence(value); });
  // As long as the count's tween, so the panel appears when the number has reached its total.
  co_await Engine::Wait(2.0f);
  if (UIPanel) UIPanel->SetActive(true);
  if (progressSlider) {
    progressSlider->rectTransform().SetLocalScale({0, 0, 1});
    Engine::TweenScale(progressSlider->rectTransform(), 1, 0.4f).SetEase(Engine::Ease::OutBack);
  }
  // Only starts the tweens and timers and returns at once; the 0.4 s wait below covers the pop-up,
  // so the bar fills at full size.
  RunButtonSequence();
  co_await Engine::Wait(0.4f);
  if (showBar) FillProgress();
}

// Continue (and the video beside it) pop up; the pointer bobs at continue after a while.
void VictoryDialog::RunButtonSequence() {
  for (Engine::Button* button : {nextLevelBtn, RewardOffered() ? rewardBtn : nullptr}) {
    if (!button) continue;
    button->rectTransform().SetLocalScale({0, 0, 1});
    Engine::TweenScale(button->rectTransform(), 1, 0.4f).SetEase(Engine::Ease::OutBack);
  }
  if (RewardOffered()) {
    Engine::RectTransform& reward = rewardBtn->rectTransform();
    Engine::Sequence pulse = world().tweens().CreateSequence(this);
    // The pulse waits 0.9 s so that the 0.4 s pop-up is over first; both tweens drive the same
    // scale.
    pulse.AppendInterval(0.9f)
        .Append(Engine::TweenScale(reward, 1.2f, 0.15f))
        .Append(Engine::TweenScale(reward, 1, 0.1f));
  }
  // From here the click handlers accept taps; earlier ones are ignored.
  buttonsShown = true;
  delayShowNextLevelPointerRoutine = DelayInvoke(3.4f, [this] {
    // A choice made before the 3.4 s are over leaves the pointer hidden.
    if (!nexeLevelPointerRtf || chosen) return;
    nexeLevelPointerRtf->gameObject()->SetActive(true);
    const float y = nexeLevelPointerRtf->anchoredPosition().y;
    Engine::TweenAnchorPosY(*nexeLevelPointerRtf, y - 20, 1).SetLoops(-1, Engine::LoopType::Yoyo);
  });
  // Fires after the reward button's pulse, which ends at 0.9 + 0.15 + 0.1 = 1.15 s. The play
  // screen then decides on the rating prompt or an interstitial.
  onBtnShowedRoutine = DelayInvoke(1.4f, [this] { SafeInvoke(onBtnShowed); });
}

void VictoryDialog::SetProgress(float value) const {
  if (!progressFill) return;
  const float full = static_cast<float>(SightLevelCount() * progress_per_level);
  // The fill is stretched by its right anchor: level index 3 of 10 gives 0.3 whatever
  // progress_per_level is. A count of 0 gives 0 instead of a division by zero.
  progressFill->SetAnchorMax({full > 0 ? value / full : 0, progressFill->anchorMax().y});
}

void VictoryDialog::FillProgress() {
  const float from = static_cast<float>(SightIndex() * progress_per_level);
  world()
      .tweens()
      .FromTo<float>(
          this, from, from + progress_per_level, [this](float value) { SetProgress(value); }, 1.2f)
      .OnComplete([this] {
        const int done = SightIndex() + 1;
        if (progressTxt)
          progressTxt->SetText(std::to_string(done) + "/" + std::to_string(SightLevelCount()));
        // Only the sight's last level goes on: index 9 of 10 makes done 10, which pays the coins
        // and lights up the unlock.
        if (done != SightLevelCount()) return;
        PlayerCounters::AddCoins(reward_coin_count);
        StartThemeUnlockAnim();
      });
}

void VictoryDialog::StartThemeUnlockAnim() {
  sightUnlocked = true;
  if (newSceneUnlockedTxt) newSceneUnlockedTxt->SetActive(true);
  if (progressSightBtn) progressSightBtn->gameObject()->SetActive(true);
  for (Engine::Image* rim : {progressSightRimImg, nextLevelBtnRimImg}) {
    if (!rim) continue;
    rim->gameObject()->SetActive(true);
    // Starts transparent, so the endless fade swings between invisible and opaque.
    rim->SetColor({1, 1, 1, 0});
    Engine::TweenFade(*rim, 1, 1).SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

void VictoryDialog::SetButtonsInteractable(bool interactable) const {
  for (Engine::Button* button : {nextLevelBtn, rewardBtn, progressSightBtn}) {
    if (button) button->SetInteractable(interactable);
  }
}

void VictoryDialog::OnContinueBtnClick() {
  if (!buttonsShown || chosen) return;
  // Set before the action runs, so a second tap or the reward button cannot lead on twice.
  chosen = true;
  SetButtonsInteractable(false);
  delayShowNextLevelPointerRoutine = SafeStopRoutine(delayShowNextLevelPointerRoutine);
  SafeInvoke(newGameAction);
}

void VictoryDialog::OnRewardBtnClick() {
  if (!buttonsShown || chosen) return;
  delayShowNextLevelPointerRoutine = SafeStopRoutine(delayShowNextLevelPointerRoutine);
  AdStrategy& ads = AdStrategy::Instance();
  if (!ads.IsVideoAdLoaded()) {
    // chosen is still false here, so the player can try the video again or continue.
    SafeInvoke(showToast, Language("msg_reward_video_not_loaded"));
    return;
  }
  chosen = true;
  SetButtonsInteractable(false);
  // Told before the video starts, so the play screen cancels its pending interstitial and skips
  // the one on the way out.
  SafeInvoke(onRewardBtnClick);
  // The video may close after the dialog is gone; the captured this is used only while its object
  // lives.
  Engine::WeakRef<Engine::GameObject> self(gameObject());
  ads.ShowRewardVideo(
      [this, self](bool rewarded) {
        if (self.IsAlive()) OnRewardVideoClosed(rewarded);
      },
      RewardVideoType::win_page);
}

// The coins are paid before they fly: a dialog closed mid-flight (the player leaves) keeps
// them, and only the way on is lost with it.
void VictoryDialog::OnRewardVideoClosed(bool rewarded) {
  // Decides who leads on, so that it happens once: the end of the coin flight, or the last line
  // here when nothing flies, as after a video without a reward.
  const bool fly = rewarded && coinCountView && rewardCoinRtf;
  if (fly) {
    coinCountView->StartAddCoinAnim(*rewardCoinRtf, reward_coin_count,
                                    [this] { SafeInvoke(newGameAction); });
  }
  if (rewarded) PlayerCounters::AddCoins(reward_coin_count);
  if (!fly) SafeInvoke(newGameAction);
}

void VictoryDialog::DismissWithFade() {
  // Without a canvas group there is nothing to fade, so the dialog goes at once.
  if (!dialogCanvasGroup) return Dismiss();
  Engine::TweenAlpha(*dialogCanvasGroup, 0, 0.5f).OnComplete([this] { Dismiss(); });
}

void VictoryDialog::OnDestroy() {
  // Tweens and delayed calls capture this, so they are stopped before the dialog is torn down.
  Engine::KillTweens(*this);
  delayShowNextLevelPointerRoutine = SafeStopRoutine(delayShowNextLevelPointerRoutine);
  onBtnShowedRoutine = SafeStopRoutine(onBtnShowedRoutine);
  BaseDialog::OnDestroy();
}

}  // namespace Dev::Klondike::UI
