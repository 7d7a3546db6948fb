// Offers coins for a rewarded video when the coins do not cover a tool. The application
// plugs in the ad placement's rewarded video and the toast; without a ready video the toast
// says so and the dialog closes. Main thread only; the video's result comes back on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "BaseDialog.h"
#include "InsufficientCoinType.h"

namespace Dev::Klondike::UI {

class RewardVideoDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "rewardvideodialog";
  static constexpr int rewardCoinCount = 50;

  // Plugged in by the application. showRewardedVideo is false when no video is ready;
  // otherwise it calls back once, on the main loop, with whether the reward was earned.
  static inline std::function<bool(int videoType, std::function<void(bool rewarded)>)>
      showRewardedVideo;
  static inline std::function<void(const std::string& text)> showToast;
  // Analytics of the offer shown and taken, with the shortage's type.
  static inline std::function<void(int type)> logShow;
  static inline std::function<void(int type)> logClick;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<RewardVideoDialog>();
  }
  static RewardVideoDialog* Build() { return CreateDialog<RewardVideoDialog>(bundle_name); }

  // The rewarded-video type of a shortage: 1..4 are 2..5, anything else 0 (none).
  static int Trans(InsufficientCoinType type);

  InsufficientCoinType insufficientCoinType = InsufficientCoinType::None;
  Engine::Button* rewardBtn = nullptr;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnRewardBtn();
};

}  // namespace Dev::Klondike::UI
