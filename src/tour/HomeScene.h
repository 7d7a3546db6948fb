// The title screen: the player's intelligence, one large play button labelled with the
// tour's latest level, and the first launch's path (the button pulses and reads "start";
// pressing it introduces the latest sight, then the map starts the level by itself).
// Dealing, the backdrop, the new-sight card and the tool bar are reached through hooks the
// application sets. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "GameEvents.h"
#include "MapController.h"
#include "MapSkin.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace Dev::Klondike::UI {

class HomeScene : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<HomeScene>();
  }

  static constexpr float pulse_duration = 0.8f;
  static constexpr Engine::Vector3 pulse_scale{1.07875f, 1.28f, 1.0f};
  static constexpr float scale_in_duration = 0.3f;
  static constexpr float play_scale_in_delay = 0.2f;
  static constexpr float enter_bg_duration = 0.3f;

  // The screen, hidden, stretched over parent.
  static HomeScene& Create(Engine::GameObject& parent, const MapSkin& skin);

  void Show();
  void Hide();
  bool IsShowing() const { return isShowing; }
  void OnPlayBtnClick();
  void StartPlayBtnTween();
  void StopPlayBtnTween();
  const std::string& PlayLabel() const { return playBtnlevelTxt->text(); }
  // The button is still scaling in, or the latest sight's title card is up.
  bool IsBusy() const { return (isShowing && introTween.IsPlaying()) || introducing; }

  // Hooks: deal a level on the play screen and show it; show the map; a sight's backdrop
  // (the canvas puts the home backdrop up with the screen); put the tool bar away while the
  // sight's title card shows.
  std::function<void(const Level&)> startLevel;
  std::function<void()> showMap;
  std::function<void(const Sight&, float)> showSightBg;
  std::function<void()> hideToolBar;

  Engine::RectTransform* intelligenceRtf = nullptr;
  Engine::Text* intelligenceTxt = nullptr;
  Engine::Button* playBtn = nullptr;
  Engine::Button* mapBtn = nullptr;
  Engine::Text* playBtnlevelTxt = nullptr;
  Engine::RectTransform* playBtnOutlineRtf = nullptr;
  MapController* mapController = nullptr;
  bool firstLaunch = false;
  bool isShowing = false;
  Engine::Tween playBtnTween;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLevelLabel();
  void UpdateIntelligence();
  void OnLevelUnlocked(const Zara::Dev::Framework::LevelUnlockedEvt& evt);
  void OnIntelligence(const Zara::Dev::Framework::IntelligenceUpdateEvt& evt);

  bool listening = false;
  bool introducing = false;
  Engine::Tween introTween;  // the play button's, which ends last
};

}  // namespace Dev::Klondike::UI
