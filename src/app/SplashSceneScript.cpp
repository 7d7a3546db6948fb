#include "SplashSceneScript.h"

#include <charconv>

#include "AppContext.h"
#include "GameContext.h"
#include "GameData.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

ThemeChoice ThemeChoice::Parse(const std::string& text) {
  ThemeChoice choice;
  const std::size_t comma = text.find(',');
  int id = 0;
  const std::string first = text.substr(0, comma);
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), id);
  if (error == std::errc{} && end == first.data() + first.size() && id >= 0)
    choice.cardThemeId = id;
  if (comma != std::string::npos && comma + 1 < text.size())
    choice.cardBack = text.substr(comma + 1);
  return choice;
}

void SplashSceneScript::Start() {
  PLog("========================= spl");
  GameContext* context = GameContext::Instance();
  if (!context || !context->assetBundleManager) return;
  const ThemeChoice theme = ThemeChoice::Parse(gameData().gameThemeStr());
  themeBundles = {"cardface" + std::to_string(theme.cardThemeId), "cardback"};
  themeBundles.insert(themeBundles.end(), extraBundles.begin(), extraBundles.end());
  Zara::Dev::AssetBundleManager& bundles = *context->assetBundleManager;
  bundles.onProgress.Add([this](float p) { UpdateSlider(p * bundles_share); });
  bundles.onLoadedAll.Add([this, context, theme](const Zara::Dev::Ids&) {
    if (!sprites) return;
    if (!context->gameTheme.LoadFace(*sprites, theme.cardThemeId))
      Engine::Log::Warn("card theme " + std::to_string(theme.cardThemeId) + " has no faces");
    context->gameTheme.LoadBack(*sprites, theme.cardBack);
  });
  bundles.Load(themeBundles);
}

void SplashSceneScript::OnDestroy() {
  GameContext* context = GameContext::Instance();
  if (context && context->assetBundleManager) context->assetBundleManager->RemoveAllListener();
}

void SplashSceneScript::UpdateSlider(float progress) {
  if (progress == lastValue) return;
  lastValue = progress;
  sliderTween.Kill();
  if (!progressSlider) return OnSliderReached(progress);
  sliderTween = Engine::TweenFillAmount(*progressSlider, progress, slider_duration);
  sliderTween.OnComplete([this, progress] { OnSliderReached(progress); });
}

void SplashSceneScript::OnSliderReached(float value) {
  if (value == bundles_share) LoadHomeScene();
  if (value >= 0.9999f && homeLoad) homeLoad->allowSceneActivation = true;
}

void SplashSceneScript::LoadHomeScene() {
  if (homeLoad) return;
  PLog("LoadHomeScene");
  homeLoad = world().sceneManager().LoadSceneAsync(nextScene);
  if (!homeLoad) return;
  homeLoad->allowSceneActivation = false;
  StartRoutine(FollowHomeLoad());
}

Engine::Routine SplashSceneScript::FollowHomeLoad() {
  const std::shared_ptr<Engine::SceneLoadOperation> load = homeLoad;
  while (!load->isDone()) {
    UpdateSlider(bundles_share +
                 (1 - bundles_share) * (load->progress() / Engine::SceneManager::buildProgressEnd));
    co_await Engine::NextFrame();
  }
}

}  // namespace Dev::Klondike
