// The picture behind the screens: the home background, or the large picture of a sight
// in one of two alternating slots that cross-fade when the sight changes, with the fog
// and bird animations the animation table lists for the picture. One instance for the
// run (kept across scene loads). Holds the bundle of the sight's theme it shows; borrows
// the card theme for the pictures, which it takes at the size of the screen (made again once
// a resize has settled); a picture faded out or hidden is let go. Game time only. Main
// thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseBgAnimation.h"
#include "BirdAnimation.h"
#include "FogAnimation.h"
#include "GameEvents.h"
#include "GameTheme.h"
#include "PersistentSingleton.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Tween.h"

namespace Dev::Klondike {

class BackgroundManager : public Zara::Dev::Framework::PersistentSingleton<BackgroundManager> {
 public:
  static constexpr const char* home_image_name = "home";
  static constexpr float screen_fade = 0.3f;        // what the screens pass
  static constexpr float sight_unlock_fade = 0.5f;  // the map's sight unlock
  static constexpr float refit_settle = 0.3f;       // a resize settles

  // A copy is a second manager, which gives way to the first.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<BackgroundManager>();
  }

  void ShowHomeBg();
  void HideHomeBg();
  void HideSightBg();
  void ShowSightBg(const Sight* sight, float duration);
  void StartBgAnim(Engine::RectTransform* rect, const std::string& imageName);
  void StopCurrentAnim();
  BaseBgAnimation* Anim(BG_ANIM kind) const;
  // The animation table by picture name; a table that cannot be read is logged and gives
  // no animations, an entry without a picture name is skipped.
  static std::map<std::string, std::vector<BG_ANIM>> ParseAnimationTable(const std::string& text);

  // What shows now, for the report: the home picture, or the sight last asked for.
  bool IsHomeShown() const;
  bool IsSightShown() const;
  const Sight* ShownSight() const { return shownSight; }
  Engine::Image* CurrentSightImage() const { return sightBgImgs[currentBgIndex % 2]; }

  // Set in the scene.
  Engine::GameObject* homeBgCanvas = nullptr;
  Engine::GameObject* sightBgCanvas = nullptr;
  Engine::Image* homeBgImg = nullptr;
  Engine::RectTransform* homeBgRtf = nullptr;
  std::array<Engine::Image*, 2> sightBgImgs{};
  std::shared_ptr<const Engine::Sprite> defaultBgSprite;  // when the theme has no placeholder
  // The home picture in the common bundle, taken while it shows; empty: the home layer
  // keeps the picture it was given.
  std::string homePicture;
  std::string config;  // the animation table, JSON
  BirdAnimation* birdAnimation = nullptr;
  FogAnimation* fogAnimation = nullptr;
  GameTheme* gameTheme = nullptr;

  std::map<std::string, std::vector<BG_ANIM>> dic;
  std::vector<BG_ANIM> currentAnimList;
  Engine::Sequence bgChangeTween;
  int currentBgIndex = 0;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void LateUpdate() override;

 private:
  // A sight shown with the placeholder gets its picture once its theme arrives.
  void OnThemeLoaded(const Zara::Dev::Framework::ThemeLoadedEvt& event);
  void HoldSightTheme(const Sight* sight);
  // The sight's picture at the screen's size, else the placeholder.
  std::shared_ptr<const Engine::Sprite> SightBackground(const Sight* sight) const;
  Engine::Vector2 DrawnSize() const;
  void LetGoHiddenPictures();
  Engine::Routine RefitWhenSettled();
  void Refit();

  const Sight* shownSight = nullptr;
  Engine::Vector2 fittedFor;
  Engine::RoutineHandle refitting;
};

}  // namespace Dev::Klondike
