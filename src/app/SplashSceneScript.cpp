/*
 * Drives the splash from stage to stage through the progress bar itself. Start wakes the waiting
 * objects a frame later, bundle progress feeds UpdateSlider, and OnSliderReached decides at the
 * end of a tween whether to begin the home load or let it activate. The bar's values are therefore
 * signals as well as positions, and lastValue keeps a repeated report from starting the tween
 * again.
 */
#include "SplashSceneScript.h"

#include <algorithm>

#include "AppContext.h"
#include "GameContext.h"
#include "engine/Log.h"
#include "engine/StartTrace.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

void SplashSceneScript::Start() {
  PLog("========================= spl");
  StartRoutine(WakeBehindTheSplash());
}

Engine::Routine SplashSceneScript::WakeBehindTheSplash() {
  co_await Engine::NextFrame();  // this frame draws the splash, with nothing heavy before it
  // The objects must be awake before LoadBundles, which returns without loading if there is no
  // GameContext instance.
  for (Engine::GameObject* object : wokenBehind) object->SetActive(true);
  LoadBundles();
}

void SplashSceneScript::LoadBundles() {
  GameContext* context = GameContext::Instance();
  if (!context || !context->assetBundleManager) return;
  GameTheme& theme = context->gameTheme;
  // Until the table measures its cards, none is wider than a seventh of the screen's
  // shorter side: the faces need not be loaded larger than that.
  const Engine::Vector2 screen = world().screenSize();
  // On a 1080 by 1920 screen this is 1080 / 7, about 154.
  const float widest = std::min(screen.x, screen.y) / 7;
  theme.LoadBundles(
      [&theme, widest](const Zara::Dev::Ids&) {
        Engine::StartTrace::Mark("splash: bundles loaded");
        theme.ShowCardsAt(widest);
        if (!theme.LoadFace())
          Engine::Log::Warn("card theme " + theme.cardThemeId + " has no faces");
        theme.LoadBack();
        theme.LoadServerBundles();
        theme.CheckNextThemeBundle();
      },
      [this](float p) { UpdateSlider(p * bundles_share); }, extraBundles);
}

void SplashSceneScript::OnDestroy() {
  GameContext* context = GameContext::Instance();
  // The progress callback holds a plain pointer to this script, so the listeners are dropped as it
  // goes.
  if (context && context->assetBundleManager) context->assetBundleManager->RemoveAllListener();
}

void SplashSceneScript::UpdateSlider(float progress) {
  if (progress == lastValue) return;
  lastValue = progress;
  sliderTween.Kill();
  // Without a bar the value counts as reached at once, and loading still moves on.
  if (!progressSlider) return OnSliderReached(progress);
  sliderTween = Engine::TweenFillAmount(*progressSlider, progress, slider_duration);
  sliderTween.OnComplete([this, progress] { OnSliderReached(progress); });
}

void SplashSceneScript::OnSliderReached(float value) {
  // The exact comparison works because a bundle progress of 1 times bundles_share is bundles_share
  // itself.
  if (value == bundles_share) LoadHomeScene();
  if (value >= 0.9999f && homeLoad) homeLoad->allowSceneActivation = true;
}

void SplashSceneScript::LoadHomeScene() {
  if (homeLoad) return;
  PLog("LoadHomeScene");
  Engine::StartTrace::Mark("splash: home scene loading");
  homeLoad = world().sceneManager().LoadSceneAsync(nextScene);
  if (!homeLoad) return;
  homeLoad->allowSceneActivation = false;
  StartRoutine(FollowHomeLoad());
}

Engine::Routine SplashSceneScript::FollowHomeLoad() {
  // This copy keeps the operation alive while the routine waits between frames.
  const std::shared_ptr<Engine::SceneLoadOperation> load = homeLoad;
  while (!load->isDone()) {
    // Halfway to buildProgressEnd the bar is sent to 0.9 + 0.1 * 0.5 = 0.95; at buildProgressEnd
    // it is sent to 1, whose arrival allows the activation.
    UpdateSlider(bundles_share +
                 (1 - bundles_share) * (load->progress() / Engine::SceneManager::buildProgressEnd));
    co_await Engine::NextFrame();
  }
}

}  // namespace Dev::Klondike
