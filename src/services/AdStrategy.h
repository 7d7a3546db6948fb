// The rules of when ads appear: the banner from its level on and hidden while dialogs are
// open, interstitials between deals by country and wins, rewarded videos for the screens
// that offer them, and app-open ads when the player comes back, with the times each kind
// last closed. Owns the pending callbacks of the ad on screen, not the client (plugged in,
// may be none: then nothing shows and every request answers at once). The client's
// notifications are queued onto the main loop; everything else runs on the main loop.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "GameEvents.h"
#include "GameFacts.h"
#include "IAdClient.h"
#include "InterAdType.h"
#include "InterstialAdBehaviour.h"
#include "LanAndCountry.h"
#include "RewardVideoType.h"

namespace Dev::Klondike {

class AdStrategy {
 public:
  static constexpr float come_back_inter_seconds = 5.0f;
  static constexpr double open_ad_interval_seconds = 30.0;
  static constexpr int first_banner_level_id = 5;
  static constexpr int last_level_id_without_inter = 3;
  static constexpr int win_threshold_late_countries = 15;  // "cn", "sg", "us"
  static constexpr int win_threshold_other_countries = 10;

  static AdStrategy& Instance();
  AdStrategy();
  ~AdStrategy();
  AdStrategy(const AdStrategy&) = delete;
  AdStrategy& operator=(const AdStrategy&) = delete;

  // Plugged in by the application before the client starts.
  GameFacts facts;
  // Queues a client notification onto the main loop; the main-loop queue by default.
  std::function<void(std::function<void()>)> runOnMainLoop;

  // Keeps the client (none to drop it) and listens to it and to the bus.
  void SetConfigClient(Zara::Dev::IAdClient* client);
  // Ends the bus subscriptions.
  void Destroy();
  // The client has started: banner set up (hidden), first ads loaded, app-open loader made.
  void AfterInitialize();

  void UseDefaultLanAndCountryWhenEmpty() { places.UseDefaultLanAndCountryWhenEmpty(facts); }
  void SetLan(const std::string& value) { places.SetLan(value); }
  void SetCountryCode(const std::string& value) { places.SetCountryCode(value); }
  const std::string& GetLan() const { return places.GetLan(); }
  const std::string& GetCountryCode() const { return places.GetCountryCode(); }

  // Banner.
  bool NoBannerAd() const { return facts.LatestLevelId() < first_banner_level_id; }
  bool NeedBannerAd() const { return !NoBannerAd(); }
  bool NoNativeAd() const { return NoBannerAd(); }
  bool NeedNativeAd() const { return NeedBannerAd(); }
  void ShowBanner(bool show);
  int GetSuggestBannerAdHeight() const;
  bool BannerShowStatus() const { return bannerShowStatus; }
  // The banner state a dialog holds back; -1 when no dialog holds the banner.
  int BannerShowStatusWhenShowDialog() const { return bannerShowStatusWhenShowDialog; }

  // Interstitials.
  InterstialAdBehaviour GetInterstialAdBehaviour();
  bool NeedInterstialAd() { return GetInterstialAdBehaviour() != InterstialAdBehaviour::None; }
  bool NoInterstialAd() { return !NeedInterstialAd(); }
  bool IsInterstialAdLoaded() const;
  void ShowInterstial(std::function<void()> onClosed, InterAdType type);

  // Rewarded videos: onClosed(rewarded) runs once, on the main loop.
  bool IsVideoAdLoaded() const;
  void ShowRewardVideo(std::function<void(bool)> onClosed, RewardVideoType type);

  // App-open ads.
  bool CanShowOpenAd() const;
  // Answers whether an app-open ad is ready, asking the loader for one when it is not.
  void IsOpenAdsLoaded(const std::function<void(bool)>& callback);
  void ShowOpenAd();
  // A later return to the game: an app-open ad when the rules allow one and it is ready.
  void ShowOpenAdWhenAllowed();

  // Every frame, with the frame's time.
  void Update(float deltaTime);
  float ComeBackInterTimer() const { return comeBackInterTimer; }
  InterAdType CurrentInterAdType() const { return interAdType; }
  RewardVideoType CurrentRewardVideoType() const { return rewardVideoType; }
  bool HasClient() const { return client != nullptr; }
  bool IsInitialized() const { return initialized; }

 private:
  void Subscribe();
  void OnDialogEvent(const Zara::Dev::Framework::DialogEvent& e);
  void OnRemoveAllAd(const Zara::Dev::Framework::RemoveAllAdEvt& e);
  void OnSafeAreaChange(const Zara::Dev::Framework::ScreenSafeAreaChangeEvt& e);
  Zara::Dev::AdClientListener MakeListener();
  std::function<void()> Queued(void (AdStrategy::*handler)());
  void InterstitialAdOnClosed();
  void OnInterstialShow();
  void OnInterstialClick();
  void OnRewardVideoShow();
  void RewardAdOnFinishWithRewarded();
  void OnRewardVideoClick();
  void RewardAdOnClosed();
  void NotifyRewardVideoClose(bool rewarded);
  void OnOpenAdShown();
  void OnOpenAdDismissed();

  static constexpr double earliest_time = std::numeric_limits<double>::lowest();

  Zara::Dev::IAdClient* client = nullptr;
  std::unique_ptr<Zara::Dev::IAppOpenAdLoader> openAds;
  bool subscribed = false;
  bool initialized = false;
  std::function<void()> onInterstialAdClose;
  std::function<void(bool)> onRewardVideoClose;
  LanAndCountry places;
  float comeBackInterTimer = 0.0f;
  double lastOpenAdTime = earliest_time;
  double lastInterAdTime = earliest_time;
  double lastRewardedAdTime = earliest_time;
  InterAdType interAdType = InterAdType::none;
  RewardVideoType rewardVideoType = RewardVideoType::none;
  bool bannerShowStatus = false;
  int bannerShowStatusWhenShowDialog = -1;
};

}  // namespace Dev::Klondike
