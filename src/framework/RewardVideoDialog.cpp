/*
 * Offers a fixed coin reward for watching a video and pays it from the video's callback. Either
 * that callback or the path without a video closes the dialog.
 */
#include "RewardVideoDialog.h"

#include "PlayerCounters.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike::UI {

int RewardVideoDialog::Trans(InsufficientCoinType type) {
  // Magic (1) becomes 2 and Undo (4) becomes 5, while None stays 0.
  const int value = static_cast<int>(type);
  return value >= 1 && value <= 4 ? value + 1 : 0;
}

void RewardVideoDialog::Awake() {
  BaseDialog::Awake();
  rewardBtn = BindButton("rewardBtn");
  if (rewardBtn) rewardBtn->onClick.Add([this] { OnRewardBtn(); });
}

void RewardVideoDialog::Start() {
  BaseDialog::Start();
  if (rewardBtn) {
    if (auto* label = rewardBtn->gameObject()->GetComponentInChildren<Engine::Text>())
      label->SetText(LanFormat("reward_video_dialog_btn", {std::to_string(rewardCoinCount)}));
  }
  // The type is read here and again at the click, so it has to be set before Start runs.
  SafeInvoke(logShow, static_cast<int>(insufficientCoinType));
}

void RewardVideoDialog::OnRewardBtn() {
  SafeInvoke(logClick, static_cast<int>(insufficientCoinType));
  Engine::WeakRef<Engine::GameObject> self(gameObject());
  // The reward is paid even when the dialog went first (the player left during the video).
  const bool shown = showRewardedVideo &&
                     showRewardedVideo(Trans(insufficientCoinType), [this, self](bool rewarded) {
                       if (rewarded) PlayerCounters::AddCoins(rewardCoinCount);
                       // The dialog may be gone by now, so it is touched only after this check;
                       // AddCoins and rewardCoinCount are static and need no dialog.
                       if (self.IsAlive()) Dismiss();
                     });
  if (shown) return;
  SafeInvoke(showToast, Language("msg_reward_video_not_loaded"));
  Dismiss();
}

}  // namespace Dev::Klondike::UI
