// The splash screen: restores the player's card theme, loads the theme's content bundles
// behind a progress bar (bundles fill it to 0.9), then loads the home scene in the
// background with its activation held until the bar has reached 1. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameBehaviour.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRegistry.h"
#include "engine/Tween.h"

namespace Dev::Klondike {

// The stored theme text "cardThemeId,cardBack", for example "0,cardback0".
struct ThemeChoice {
  int cardThemeId = 0;
  std::string cardBack = "cardback0";
  static ThemeChoice Parse(const std::string& text);
};

class SplashSceneScript : public GameBehaviour {
 public:
  static constexpr float bundles_share = 0.9f;  // of the bar, for the theme's bundles
  static constexpr float slider_duration = 0.3f;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<SplashSceneScript>();
  }

  Engine::Image* progressSlider = nullptr;    // a horizontally filled bar
  Engine::SpriteRegistry* sprites = nullptr;  // none: the faces are not drawn
  std::vector<std::string> extraBundles;      // opened with the theme's, for the screens
  std::string nextScene = "Home";             // loaded once the bundles are in

  void UpdateSlider(float progress);
  void LoadHomeScene();
  float SliderValue() const { return lastValue; }
  const std::shared_ptr<Engine::SceneLoadOperation>& HomeLoad() const { return homeLoad; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSliderReached(float value);
  Engine::Routine FollowHomeLoad();

  float lastValue = -1;
  Engine::Tween sliderTween;
  std::shared_ptr<Engine::SceneLoadOperation> homeLoad;
  std::vector<std::string> themeBundles;
};

}  // namespace Dev::Klondike
