// The splash screen: once its first frame is drawn, wakes the objects that load (the game
// context first), loads the card theme's content bundles behind a progress bar (bundles
// fill it to 0.9), takes the faces and back out of them and asks for the later themes'
// downloads, then loads the home scene in the background with its activation held until
// the bar has reached 1. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameBehaviour.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

namespace Dev::Klondike {

class SplashSceneScript : public GameBehaviour {
 public:
  static constexpr float bundles_share = 0.9f;  // of the bar, for the theme's bundles
  static constexpr float slider_duration = 0.3f;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<SplashSceneScript>();
  }

  Engine::Image* progressSlider = nullptr;       // a horizontally filled bar
  std::vector<Engine::GameObject*> wokenBehind;  // inactive until the splash has been drawn
  std::vector<std::string> extraBundles;         // opened with the theme's, for the screens
  std::string nextScene = "Home";                // loaded once the bundles are in

  void UpdateSlider(float progress);
  void LoadHomeScene();
  float SliderValue() const { return lastValue; }
  const std::shared_ptr<Engine::SceneLoadOperation>& HomeLoad() const { return homeLoad; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSliderReached(float value);
  Engine::Routine WakeBehindTheSplash();
  void LoadBundles();
  Engine::Routine FollowHomeLoad();

  float lastValue = -1;
  Engine::Tween sliderTween;
  std::shared_ptr<Engine::SceneLoadOperation> homeLoad;
};

}  // namespace Dev::Klondike
