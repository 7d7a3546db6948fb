// What the ad rules need of an ad client: a banner at the bottom, interstitials and
// rewarded videos that load and show, and their notifications. A phone build implements
// it over its ad networks; the desktop has the house-ad client. Notifications may arrive
// on any thread; whoever listens queues them onto the main loop.
#pragma once

#include <functional>
#include <memory>

#include "IAppOpenAdLoader.h"

namespace Zara::Dev {

// The notifications of an ad client; an empty action is not called.
struct AdClientListener {
  std::function<void()> onBannerLoaded;
  std::function<void()> onBannerFailed;
  std::function<void()> onInterstitialLoaded;
  std::function<void()> onInterstitialFailed;
  std::function<void()> onInterstitialShown;
  std::function<void()> onInterstitialClicked;
  std::function<void()> onInterstitialClosed;
  std::function<void()> onRewardedLoaded;
  std::function<void()> onRewardedFailed;
  std::function<void()> onRewardedShown;
  std::function<void()> onRewardedFinishedWithReward;
  std::function<void()> onRewardedClicked;
  std::function<void()> onRewardedClosed;
};

// Banner orientation codes the client understands.
enum class AdOrientation : int { Portrait = 1, Landscape = 2 };

class IAdClient {
 public:
  static constexpr int default_banner_height = 168;

  virtual ~IAdClient() = default;
  // Replaces the listener; an empty one stops the notifications.
  virtual void SetListener(AdClientListener listener) = 0;
  // Places the banner at the bottom of the screen for that orientation (hidden).
  virtual void SetupBottomBanner(AdOrientation orientation) = 0;
  virtual void SetBannerVisible(bool visible) = 0;
  // The banner's height in pixels, for the screens to keep free.
  virtual int SuggestedBannerHeight() const = 0;
  // The usable area changed: the banner moves with it on the next frame.
  virtual void OnSafeAreaChanged() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  // True when an interstitial went on screen; its close is notified later.
  virtual bool ShowInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoLoaded() const = 0;
  // True when a rewarded video went on screen.
  virtual bool ShowRewardedVideo() = 0;
  // A loader of app-open ads, owned by the caller.
  virtual std::unique_ptr<IAppOpenAdLoader> CreateAppOpenAdLoader() = 0;
};

}  // namespace Zara::Dev
