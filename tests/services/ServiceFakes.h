// Stand-ins of the phone's services for the rule tests: an ad client whose fill the test
// sets and whose notifications it fires, a sink and a scheduler that record what they got.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "IAdClient.h"
#include "IAnalyticsSink.h"
#include "INotificationScheduler.h"

namespace ServicesTest {

struct FakeAppOpenLoader final : Zara::Dev::IAppOpenAdLoader {
  void SetListener(std::function<void()> shown, std::function<void()> dismissed) override {
    onShown = std::move(shown);
    onDismissed = std::move(dismissed);
  }
  void Fetch() override { ++fetches; }
  bool IsAdAvailable() const override { return available; }
  bool Show() override {
    ++shows;
    return available;
  }
  std::function<void()> onShown, onDismissed;
  bool available = false;
  int fetches = 0;
  int shows = 0;
};

struct FakeAdClient final : Zara::Dev::IAdClient {
  void SetListener(Zara::Dev::AdClientListener value) override { listener = std::move(value); }
  void SetupBottomBanner(Zara::Dev::AdOrientation value) override { orientation = value; }
  void SetBannerVisible(bool visible) override { bannerVisible = visible; }
  int SuggestedBannerHeight() const override { return 150; }
  void OnSafeAreaChanged() override { ++safeAreaChanges; }
  void LoadInterstitial() override { ++interLoads; }
  bool IsInterstitialLoaded() const override { return interLoaded; }
  bool ShowInterstitial() override {
    interShows += interLoaded ? 1 : 0;
    return interLoaded;
  }
  void LoadRewardedVideo() override { ++rewardedLoads; }
  bool IsRewardedVideoLoaded() const override { return rewardedLoaded; }
  bool ShowRewardedVideo() override { return rewardedShows; }
  std::unique_ptr<Zara::Dev::IAppOpenAdLoader> CreateAppOpenAdLoader() override {
    auto made = std::make_unique<FakeAppOpenLoader>();
    loader = made.get();
    return made;
  }

  Zara::Dev::AdClientListener listener;
  Zara::Dev::AdOrientation orientation = Zara::Dev::AdOrientation::Portrait;
  FakeAppOpenLoader* loader = nullptr;
  bool bannerVisible = false;
  bool interLoaded = false;
  bool rewardedLoaded = false;
  bool rewardedShows = true;  // a loaded video goes on screen
  int safeAreaChanges = 0;
  int interLoads = 0;
  int interShows = 0;
  int rewardedLoads = 0;
};

struct RecordedEvent {
  std::string name;
  Zara::Dev::EventParams params;
};

struct RecordingSink final : Zara::Dev::IAnalyticsSink {
  void LogEvent(const std::string& name, const Zara::Dev::EventParams& params) override {
    events.push_back({name, params});
  }
  void TrackAttribution(const std::string& token) override { tokens.push_back(token); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
  std::vector<RecordedEvent> events;
  std::vector<std::string> tokens;
};

struct FakeScheduler final : Zara::Dev::INotificationScheduler {
  void RegisterChannel(const Zara::Dev::NotificationChannel& value) override {
    channels.push_back(value);
  }
  void Schedule(const Zara::Dev::ScheduledNotification& n) override { scheduled.push_back(n); }
  void CancelAll() override {
    scheduled.clear();
    ++cancels;
  }
  std::optional<std::string> OpenedFromData() const override { return openedFrom; }
  std::size_t ScheduledCount() const override { return scheduled.size(); }

  std::vector<Zara::Dev::NotificationChannel> channels;
  std::vector<Zara::Dev::ScheduledNotification> scheduled;
  std::optional<std::string> openedFrom;
  int cancels = 0;
};

}  // namespace ServicesTest
