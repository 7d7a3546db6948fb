// The play screen's layer of controls, bound to the named children of its layout: the top
// panel with the level label, the score and the pause button, the coin counter, the tool
// bar with its tools (one item per entry of the tool table), the automatic completion and
// the hints' prompt.
// Slides them in and out and keeps the tools' counts on display from the player-data
// events. Holds pointers into its own subtree only. Main thread only.
#pragma once

#include <array>

#include "CoinCountView.h"
#include "GameEvents.h"
#include "OpBarItem.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {

class GameUI : public Engine::Behaviour {
 public:
  static constexpr float slide_duration = 0.3f;
  // Anchored x of the slid controls, shown and hidden.
  static constexpr float side_button_shown_x = 70;
  static constexpr float pause_shown_x = 165;
  static constexpr float coin_count_shown_x = -165;
  static constexpr float banner_margin = 10;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameUI>(); }

  Engine::RectTransform* topPanel = nullptr;
  Engine::Text* levelTxt = nullptr;
  Engine::Text* scoreTxt = nullptr;
  Engine::Text* messageTxt = nullptr;
  Engine::RectTransform* pauseRtf = nullptr;
  Engine::Button* pauseBtn = nullptr;
  CoinCountView* coinCountView = nullptr;
  Engine::RectTransform* opBar = nullptr;
  Engine::Button* autoCompleteBtn = nullptr;
  // The hints' prompt on its plate, shown by the table's hints.
  Engine::CanvasGroup* promptGroup = nullptr;
  Engine::Text* cardPromptTxt = nullptr;
  // In the order of the tool table.
  std::array<OpBarItem*, 4> toolItems{};
  // The shared side buttons, where the layout has them.
  Engine::Button* settingBtn = nullptr;
  Engine::Button* exitBtn = nullptr;
  Engine::Button* themeBtn = nullptr;
  Engine::Button* locateBtn = nullptr;

  // Binds the fields to the children of this object; missing ones stay none (logged).
  void Bind();
  // Prices, counts and the hand's order; listens to the count events from now on.
  void Setup(bool leftHand);

  void ShowSettingBtn(bool show);
  void ShowExitBtn(bool show);
  void ShowThemeBtn(bool show);
  void ShowLocateBtn(bool show);
  void ShowCoinCountView(bool show, bool anim);
  // The pause button and the top panel slide; the tool bar and auto button come and go.
  void ShowPlayGameUI(bool show);
  void SetHintEnable(bool enable);
  // An undo that cannot be used is greyed as well as refused.
  void SetUndoEnable(bool enable);
  void ShowAutoComplete(bool show);
  // The tools' order mirrors for the left hand, so they stay under the same thumb.
  void UpdateWithHand(bool leftHand);
  // Keeps the tool bar clear of the banner: at least its height (canvas units) + 10 up.
  void UpdateBottomImmediately(float bannerHeight);
  float TopPanelHeight() const;
  float BottomPanelHeight() const;
  // How far up from the screen's bottom the table must keep free for the tool bar.
  float BottomRoom() const;
  // Whether the tool bar runs along the bottom (portrait) rather than up a side.
  bool BarSpansWidth() const;
  void UpdateToolBadges();
  void ShowLevel(const std::string& text);

 protected:
  void OnDestroy() override;

 private:
  template <class E>
  void OnCountUpdate(const E&) {
    UpdateToolBadges();
  }
  template <class E>
  void Listen(bool on);
  void SlideButton(Engine::Button* button, bool show, float shownX);
  // A column of tools taller than its room (a low landscape window over a banner) shrinks
  // its tools alike, so none covers the top bar or leaves its panel.
  void FitToolColumn();

  bool listening = false;
  Engine::Vector2 autoAnchor{};  // the auto button's right-hand anchor and place
  Engine::Vector2 autoPosition{};
  Engine::GridLayoutGroup* toolGrid = nullptr;
  Engine::Vector2 toolSpacing{};  // the layout's own
};

}  // namespace Dev::Klondike::UI
