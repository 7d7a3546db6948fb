// The rating prompt: five stars to choose from and a rate button. Five stars lead on to
// the thank-you dialog (the store's page), fewer to the feedback dialog; rating with no
// star chosen plays a hint animation over the stars instead. The finish action given by
// the opener runs when the second dialog closes. Owns its tweens. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "RtDialogBase.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Tween.h"

namespace Engine {
class Image;
}

namespace Dev::Klondike::UI {

class RtDialogHighStars : public RtDialogBase {
 public:
  static constexpr const char* bundle_name = "rtdialoghighstars";
  static constexpr int star_count = 5;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<RtDialogHighStars>();
  }
  static RtDialogHighStars* Build() { return CreateDialog<RtDialogHighStars>(bundle_name); }

  std::array<Engine::Button*, star_count> starBtns{};
  std::array<Engine::Image*, star_count> starImgs{};
  Engine::Button* rtBtn = nullptr;
  std::vector<Engine::Tween> allTweens;
  int stars = 0;

  // The action runs once the prompt and the dialog it leads to have closed.
  void AddCloseListener(std::function<void()> action);
  void OnRateBtn();
  void ChooseStars(int count);
  bool IsPlayingStarHint() const { return !starAnimation.IsEmpty(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Redraw();
  void StopStarAnimation();
  static void OpenNext(int chosen, const std::function<void()>& finish);
  Engine::Routine StarHintAnimation();

  std::function<void()> onRtFinishAction;
  Engine::Action<>::Id onRtFinishId = 0;
  Engine::RoutineHandle starAnimation;
};

}  // namespace Dev::Klondike::UI
