// The desktop's ad client: house ads that really show. A banner strip at the bottom
// promotes the game's themes and sights; interstitial and app-open cards cover the screen
// with a close button after a short count; a rewarded "video" is a short animated
// presentation of an upcoming sight with a countdown, rewarded only when watched to the
// end. Whether a request loads (fill) and how long loading takes are settings; with ads
// off nothing ever loads. Owns the ad objects in the world (a canvas over everything).
// Main thread only; notifications are sent from the frame that caused them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HouseAdView.h"
#include "IAdClient.h"
#include "ServiceSettings.h"
#include "engine/Random.h"
#include "engine/WeakRef.h"

namespace Engine {
class World;
}

namespace Zara::Dev {

class HouseAdClient final : public IAdClient {
 public:
  static constexpr float banner_design_height = 150.0f;
  static constexpr float retry_seconds = 10.0f;  // after a request that did not fill

  HouseAdClient(Engine::World& world, const ServiceSettings& settings,
                std::vector<std::string> promotions);
  ~HouseAdClient() override;

  void SetListener(AdClientListener value) override { listener = std::move(value); }
  void SetupBottomBanner(AdOrientation orientation) override;
  void SetBannerVisible(bool visible) override;
  int SuggestedBannerHeight() const override;
  void OnSafeAreaChanged() override;
  void LoadInterstitial() override { Load(interstitial); }
  bool IsInterstitialLoaded() const override { return interstitial.state == Slot::Loaded; }
  bool ShowInterstitial() override;
  void LoadRewardedVideo() override { Load(rewarded); }
  bool IsRewardedVideoLoaded() const override { return rewarded.state == Slot::Loaded; }
  bool ShowRewardedVideo() override;
  std::unique_ptr<IAppOpenAdLoader> CreateAppOpenAdLoader() override;

  // The screen's bottom inset in pixels, which the banner keeps clear; none: 0.
  std::function<float()> bottomInset;

  // What the banner and the cards promote; the first one until given.
  void SetPromotions(std::vector<std::string> names);
  // What is on screen: "none", "interstitial", "app_open" or "rewarded"; and the banner.
  std::string Showing() const;
  bool BannerShowing() const;
  // Runs every frame from the view: loading, counts and presentations.
  void Tick(float deltaTime);
  // The view's buttons.
  void OnCloseTapped();
  void OnCardTapped();
  HouseAdView* View() const { return view.Get(); }

  // One request of one kind: idle, loading for a while, or loaded.
  struct Slot {
    enum State { Idle, Loading, Loaded } state = Idle;
    float timer = 0.0f;
  };

 private:
  class AppOpenLoader;
  enum class Card { None, Interstitial, AppOpen, Rewarded };

  HouseAdView& EnsureView();
  void Load(Slot& slot);
  bool TickSlot(Slot& slot, float deltaTime);
  void TickLoads(float deltaTime);
  void PlaceBanner();
  void TickCard(float deltaTime);
  bool ShowCard(Card kind);
  const std::string& NextPromotion();
  static void Notify(const std::function<void()>& action) {
    if (action) action();
  }

  Engine::World& world;
  ServiceSettings settings;
  std::vector<std::string> promotions;
  std::size_t promotionIndex = 0;
  AdClientListener listener;
  Engine::Random random;
  Engine::WeakRef<HouseAdView> view;
  Slot banner, interstitial, rewarded, appOpen;
  AppOpenLoader* appOpenLoader = nullptr;
  bool bannerWanted = false;
  Card card = Card::None;
  float cardTime = 0.0f;  // seconds the current card has been up
  bool rewardEarned = false;
  float promotionTime = 0.0f;
  bool bannerMoved = true;  // the banner takes its place in the next frame  // since the banner's
                            // promotion last changed
};

}  // namespace Zara::Dev
