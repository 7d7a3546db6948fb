/*
 * Lets the player pick stars and routes the choice to a second dialog. Awake binds the buttons, a
 * star click goes through ChooseStars to Redraw, and OnRateBtn either plays the hint or closes and
 * hands over to OpenNext. The close listener moves with the flow: it is taken off this dialog and
 * attached to the next one, so that it runs at the end. The hint routine shares its handle and the
 * tween list with StopStarAnimation, which OnDisable calls to cut the hint short.
 */
#include "RtDialogHighStars.h"

#include "RtFeedbackDialog.h"
#include "RtNormalDialog.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

void RtDialogHighStars::Awake() {
  RtDialogBase::Awake();
  for (int i = 0; i < star_count; ++i) {
    starBtns[i] = BindButton("starBtn" + std::to_string(i));
    Engine::GameObject* img = starBtns[i] ? starBtns[i]->gameObject()->Find("starImg") : nullptr;
    starImgs[i] = img ? img->GetComponent<Engine::Image>() : nullptr;
    // The index is captured by value, since the loop variable is gone when a click comes; index 0
    // gives one star.
    if (starBtns[i]) starBtns[i]->onClick.Add([this, i] { ChooseStars(i + 1); });
  }
  rtBtn = BindButton("rtBtn");
  if (rtBtn) rtBtn->onClick.Add([this] { OnRateBtn(); });
}

void RtDialogHighStars::OnEnable() {
  RtDialogBase::OnEnable();
  stars = 0;
  Redraw();
}

void RtDialogHighStars::OnDisable() {
  StopStarAnimation();
  RtDialogBase::OnDisable();
}

void RtDialogHighStars::ChooseStars(int count) {
  stars = count;
  Redraw();
}

void RtDialogHighStars::Redraw() {
  for (int k = 0; k < star_count; ++k) {
    if (!starImgs[k]) continue;
    // A fade cut short may have left the image transparent, so the colour is reset too.
    starImgs[k]->SetColor(Engine::Color::White());
    starImgs[k]->gameObject()->SetActive(k < stars);
  }
}

void RtDialogHighStars::AddCloseListener(std::function<void()> action) {
  onRtFinishAction = action;
  // Moved only after the copy above, which OnRateBtn needs later for the next dialog.
  onRtFinishId = AppendAfterClose(std::move(action));
}

void RtDialogHighStars::OnRateBtn() {
  if (stars == 0) {
    if (!IsPlayingStarHint()) starAnimation = StartRoutine(StarHintAnimation());
    return;
  }
  RemoveAfterClose(onRtFinishId);  // it belongs to the dialog that follows
  // Runs once this dialog is gone: it takes what it needs along.
  CloseThenRunAction([chosen = stars, finish = onRtFinishAction] { OpenNext(chosen, finish); });
}

void RtDialogHighStars::OpenNext(int chosen, const std::function<void()>& finish) {
  RtDialogBase* next = nullptr;
  if (chosen == star_count) {
    next = RtNormalDialog::Build();
  } else if (RtFeedbackDialog* feedback = RtFeedbackDialog::Build()) {
    feedback->SetStars(chosen);
    next = feedback;
  }
  if (next) {
    next->AppendAfterClose(finish);
  } else if (finish) {
    finish();  // the next dialog could not open: the opener still goes on
  }
}

void RtDialogHighStars::StopStarAnimation() {
  // The routine stops first, so that it can't add new tweens after these are killed.
  starAnimation = SafeStopRoutine(starAnimation);
  for (const Engine::Tween& tween : allTweens) tween.Kill();
  for (Engine::Image* img : starImgs) {
    if (img) Engine::KillTweens(img->rectTransform());
  }
  allTweens.clear();
}

Engine::Routine RtDialogHighStars::StarHintAnimation() {
  Engine::TweenManager& tweens = world().tweens();
  for (Engine::Image* img : starImgs) {
    if (!img) continue;
    Engine::KillTweens(img->rectTransform());
    img->gameObject()->SetActive(true);
    img->SetColor(Engine::Color::White());
    img->rectTransform().SetLocalScale({0, 0, 1});
  }
  if (rtBtn) rtBtn->SetInteractable(false);
  co_await Engine::Wait(0.1f);
  // Each star takes 0.05 + 0.05 + 0.05 = 0.15 seconds, one after another, so five take the 0.75
  // seconds waited below; change them together.
  Engine::Sequence popIn = tweens.CreateSequence(this);
  for (Engine::Image* img : starImgs) {
    if (!img) continue;
    popIn.AppendInterval(0.05f);
    popIn.Append(Engine::TweenScale(img->rectTransform(), 1.3f, 0.05f));
    popIn.Append(Engine::TweenScale(img->rectTransform(), 1.0f, 0.05f));
  }
  allTweens.push_back(popIn);
  co_await Engine::Wait(0.75f);
  for (Engine::Image* img : starImgs) {
    if (!img) continue;
    // One sequence per star lets them all pulse at once: 0.15 + 0.3 + 0.15 = 0.6 seconds, the wait
    // after the loop.
    Engine::Sequence pulse = tweens.CreateSequence(&img->rectTransform());
    pulse.Append(Engine::TweenScale(img->rectTransform(), 0.9f, 0.15f));
    pulse.Append(Engine::TweenScale(img->rectTransform(), 1.1f, 0.3f));
    pulse.Append(Engine::TweenScale(img->rectTransform(), 1.0f, 0.15f));
    allTweens.push_back(pulse);
  }
  co_await Engine::Wait(0.6f);
  for (Engine::Image* img : starImgs) {
    if (img) allTweens.push_back(Engine::TweenFade(*img, 0.0f, 0.2f));
  }
  co_await Engine::Wait(0.2f);
  for (Engine::Image* img : starImgs) {
    if (!img) continue;
    img->SetColor(Engine::Color::White());
    img->gameObject()->SetActive(false);
  }
  if (rtBtn) rtBtn->SetInteractable(true);
  // An empty handle makes IsPlayingStarHint false, so the next press without stars can play the
  // hint again.
  starAnimation = {};
}

}  // namespace Dev::Klondike::UI
