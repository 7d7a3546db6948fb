/*
 * Applies the rules of when ads may show and passes each ad's outcome back to the waiting caller.
 * A request for an interstitial or a rewarded video keeps its type and callback here before asking
 * the client; the client's notifications return through Queued, record closing times, count shows
 * and run the kept callback. Those times and comeBackInterTimer, which Update runs down, together
 * gate the app-open ad. The client must be set before AfterInitialize, which otherwise does
 * nothing.
 */
#include "AdStrategy.h"

#include "GameBehaviour.h"
#include "GameData.h"
#include "GameStatistic.h"
#include "engine/Log.h"

namespace Dev::Klondike {

namespace {

using Zara::Dev::Framework::DialogEvent;
using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::Listener;
using Zara::Dev::Framework::RemoveAllAdEvt;
using Zara::Dev::Framework::ScreenSafeAreaChangeEvt;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool IsLateThresholdCountry(const std::string& countryCode) {
  const std::string code = LanAndCountry::Lower(countryCode);
  return code == "cn" || code == "sg" || code == "us";
}

}  // namespace

AdStrategy& AdStrategy::Instance() {
  static AdStrategy instance;
  return instance;
}

AdStrategy::AdStrategy()
    : facts(GameFacts::WithSteadyClock()), runOnMainLoop([](std::function<void()> action) {
        GameBehaviour::RunOnMainLoop(std::move(action));
      }) {}

AdStrategy::~AdStrategy() { Destroy(); }

// The old client loses its listener before the new one is kept. Setting the same client again
// keeps the app-open loader, and a null client still leaves the bus subscriptions in place.
void AdStrategy::SetConfigClient(Zara::Dev::IAdClient* newClient) {
  if (client) client->SetListener({});
  if (newClient != client) openAds.reset();  // made by the client it leaves
  client = newClient;
  if (client) client->SetListener(MakeListener());
  Subscribe();
}

// The flag keeps a second SetConfigClient from adding every listener twice.
void AdStrategy::Subscribe() {
  if (subscribed) return;
  subscribed = true;
  auto& bus = EventBusEx::Instance();
  bus.AddListener(Listener<DialogEvent>(this, &AdStrategy::OnDialogEvent));
  bus.AddListener(Listener<RemoveAllAdEvt>(this, &AdStrategy::OnRemoveAllAd));
  bus.AddListener(Listener<ScreenSafeAreaChangeEvt>(this, &AdStrategy::OnSafeAreaChange));
}

// Rebuilds the listeners from the same object and methods as Subscribe, so the two lists must stay
// in step.
void AdStrategy::Destroy() {
  if (!subscribed) return;
  subscribed = false;
  auto& bus = EventBusEx::Instance();
  bus.RemoveListener(Listener<DialogEvent>(this, &AdStrategy::OnDialogEvent));
  bus.RemoveListener(Listener<RemoveAllAdEvt>(this, &AdStrategy::OnRemoveAllAd));
  bus.RemoveListener(Listener<ScreenSafeAreaChangeEvt>(this, &AdStrategy::OnSafeAreaChange));
}

// The outer function runs wherever the client calls it and only queues; the inner one runs the
// handler on the main loop. runOnMainLoop is read at each notification, so replacing it also
// affects listeners already handed out. Both capture this, which must outlive them.
std::function<void()> AdStrategy::Queued(void (AdStrategy::*handler)()) {
  return [this, handler] { runOnMainLoop([this, handler] { (this->*handler)(); }); };
}

Zara::Dev::AdClientListener AdStrategy::MakeListener() {
  Zara::Dev::AdClientListener listener;
  // Load results only change the client's own loaded state; it reloads by itself.
  listener.onInterstitialShown = Queued(&AdStrategy::OnInterstialShow);
  listener.onInterstitialClicked = Queued(&AdStrategy::OnInterstialClick);
  listener.onInterstitialClosed = Queued(&AdStrategy::InterstitialAdOnClosed);
  listener.onRewardedShown = Queued(&AdStrategy::OnRewardVideoShow);
  listener.onRewardedFinishedWithReward = Queued(&AdStrategy::RewardAdOnFinishWithRewarded);
  listener.onRewardedClicked = Queued(&AdStrategy::OnRewardVideoClick);
  listener.onRewardedClosed = Queued(&AdStrategy::RewardAdOnClosed);
  return listener;
}

void AdStrategy::AfterInitialize() {
  if (!client) return;
  initialized = true;
  client->SetupBottomBanner(facts.IsLandscape() ? Zara::Dev::AdOrientation::Landscape
                                                : Zara::Dev::AdOrientation::Portrait);
  ShowBanner(false);
  client->LoadInterstitial();
  client->LoadRewardedVideo();
  openAds = client->CreateAppOpenAdLoader();
  // A client may offer no app-open loader; the other kinds of ad are already set up by then.
  if (!openAds) return;
  openAds->SetListener(Queued(&AdStrategy::OnOpenAdShown), Queued(&AdStrategy::OnOpenAdDismissed));
  openAds->Fetch();
}

// The level gate comes first and leaves both remembered states alone: at level 4 the banner is
// hidden whatever show says. From level 5 on, a request made under an open dialog is only noted,
// and otherwise it takes effect at once.
void AdStrategy::ShowBanner(bool show) {
  if (NoBannerAd()) {
    if (client) client->SetBannerVisible(false);
    return;
  }
  if (bannerShowStatusWhenShowDialog != -1) {
    bannerShowStatusWhenShowDialog = show ? 1 : 0;  // restored when the last dialog closes
    return;
  }
  bannerShowStatus = show;
  if (!client) return;
  client->SetBannerVisible(show);
  Engine::Log::Info(show ? "show banner =================== " : "hide banner ===================");
}

int AdStrategy::GetSuggestBannerAdHeight() const {
  return client ? client->SuggestedBannerHeight() : Zara::Dev::IAdClient::default_banner_height;
}

void AdStrategy::OnDialogEvent(const Zara::Dev::Framework::DialogEvent& e) {
  if (e.showDialog) {
    if (bannerShowStatusWhenShowDialog != -1) return;
    const bool remembered = bannerShowStatus;
    // Must run before the held state is set, or ShowBanner would take this as a request to note
    // and leave the banner on screen. The old status is read first because this call overwrites
    // it.
    ShowBanner(false);
    bannerShowStatusWhenShowDialog = remembered ? 1 : 0;
    return;
  }
  Engine::Log::Info("======== banner dialogCount " + std::to_string(e.dialogCount));
  if (e.dialogCount != 0 || bannerShowStatusWhenShowDialog == -1) return;
  const bool restore = bannerShowStatusWhenShowDialog == 1;
  // Back to -1 before ShowBanner, which would otherwise store the value again instead of applying
  // it.
  bannerShowStatusWhenShowDialog = -1;
  ShowBanner(restore);
}

// Under an open dialog, from the banner level on, this turns the held state to 0, so closing the
// last dialog does not bring the banner back.
void AdStrategy::OnRemoveAllAd(const Zara::Dev::Framework::RemoveAllAdEvt&) { ShowBanner(false); }

void AdStrategy::OnSafeAreaChange(const Zara::Dev::Framework::ScreenSafeAreaChangeEvt&) {
  if (client) client->OnSafeAreaChanged();
}

// No interstitial up to level 3, nor with no level at all (-1). After that the wins choose the
// timing: 12 wins are below 15 in "us", so the ad comes instantly, but not below 10 elsewhere, so
// it is delayed.
InterstialAdBehaviour AdStrategy::GetInterstialAdBehaviour() {
  UseDefaultLanAndCountryWhenEmpty();
  if (facts.LatestLevelId() <= last_level_id_without_inter) return InterstialAdBehaviour::None;
  const int threshold = IsLateThresholdCountry(GetCountryCode()) ? win_threshold_late_countries
                                                                 : win_threshold_other_countries;
  return GameData::Instance().WinCount() < threshold
             ? InterstialAdBehaviour::instantly_when_close_win_dialog
             : InterstialAdBehaviour::delay1p3_seconds_after_win_dialog;
}

bool AdStrategy::IsInterstialAdLoaded() const { return client && client->IsInterstitialLoaded(); }

void AdStrategy::ShowInterstial(std::function<void()> onClosed, InterAdType type) {
  interAdType = type;
  onInterstialAdClose = std::move(onClosed);
  const bool shown = client && client->ShowInterstitial();
  Engine::Log::Info(std::string("show interstial ad ================ ") + TrueFalse(shown));
  if (shown) {
    comeBackInterTimer = come_back_inter_seconds;
    return;
  }
  // Nothing on screen: the caller goes on at once.
  if (auto callback = std::exchange(onInterstialAdClose, nullptr)) callback();
}

void AdStrategy::InterstitialAdOnClosed() {
  lastInterAdTime = facts.Now();
  // The member is emptied before the call, so a callback that asks for another interstitial can
  // store its own without losing it.
  if (auto callback = std::exchange(onInterstialAdClose, nullptr)) callback();
}

void AdStrategy::OnInterstialShow() {
  GameData& data = GameData::Instance();
  data.SetInterAdShowCount(data.InterAdShowCount() + 1);
  GameStatistic::LogInterShow(interAdType);
}

void AdStrategy::OnInterstialClick() { GameStatistic::LogInterClick(interAdType); }

bool AdStrategy::IsVideoAdLoaded() const { return client && client->IsRewardedVideoLoaded(); }

// With no video loaded the answer is false at once and a callback already pending is untouched.
// Past that check the client is known to exist.
void AdStrategy::ShowRewardVideo(std::function<void(bool)> onClosed, RewardVideoType type) {
  rewardVideoType = type;
  if (!IsVideoAdLoaded()) {
    if (onClosed) onClosed(false);
    return;
  }
  onRewardVideoClose = std::move(onClosed);
  const bool shown = client->ShowRewardedVideo();
  Engine::Log::Info(std::string("show reward video ================ ") + TrueFalse(shown));
  if (shown) {
    comeBackInterTimer = come_back_inter_seconds;
    return;
  }
  // A ready video that would not show must not leave the caller waiting for ever.
  NotifyRewardVideoClose(false);
}

void AdStrategy::RewardAdOnFinishWithRewarded() {
  GameStatistic::LogRewardVideoComplete(rewardVideoType);
  NotifyRewardVideoClose(true);
}

// After a reward the callback has already run with true and been emptied, so the false here
// reaches only a player who closed early. This relies on the reward being notified before the
// close.
void AdStrategy::RewardAdOnClosed() {
  lastRewardedAdTime = facts.Now();
  NotifyRewardVideoClose(false);
}

void AdStrategy::NotifyRewardVideoClose(bool rewarded) {
  Engine::Log::Info(std::string("NotifyRewardVideoClose:") + TrueFalse(rewarded));
  if (auto callback = std::exchange(onRewardVideoClose, nullptr)) callback(rewarded);
}

void AdStrategy::OnRewardVideoShow() {
  GameData& data = GameData::Instance();
  data.SetRewardedAdShowCount(data.RewardedAdShowCount() + 1);
  GameStatistic::LogRewardVideoPlay(rewardVideoType);
}

void AdStrategy::OnRewardVideoClick() { GameStatistic::LogRewardVideoClick(rewardVideoType); }

// An interstitial closed at 100 s allows an app-open ad from 130 s on. The times start at the
// lowest double, so a kind that has never closed does not hold it back.
bool AdStrategy::CanShowOpenAd() const {
  const double now = facts.Now();
  return comeBackInterTimer <= 0.0f && now - lastOpenAdTime >= open_ad_interval_seconds &&
         now - lastInterAdTime >= open_ad_interval_seconds &&
         now - lastRewardedAdTime >= open_ad_interval_seconds;
}

// The callback runs before this returns. A false answer has also started a fetch, so a later call
// may find an ad ready.
void AdStrategy::IsOpenAdsLoaded(const std::function<void(bool)>& callback) {
  const bool available = openAds && openAds->IsAdAvailable();
  if (!available && openAds) openAds->Fetch();
  if (callback) callback(available);
}

void AdStrategy::ShowOpenAd() {
  if (!openAds) return;
  if (!openAds->IsAdAvailable()) {
    openAds->Fetch();
    return;
  }
  // Starts the pause that keeps CanShowOpenAd false until Update has counted off five seconds.
  comeBackInterTimer = come_back_inter_seconds;
  openAds->Show();
}

void AdStrategy::ShowOpenAdWhenAllowed() {
  if (!CanShowOpenAd()) return;
  IsOpenAdsLoaded([this](bool available) {
    if (available) ShowOpenAd();
  });
}

void AdStrategy::OnOpenAdShown() { Engine::Log::Info("open ad shown"); }

void AdStrategy::OnOpenAdDismissed() {
  if (openAds) openAds->Fetch();
  // The interval runs from the dismissal, not from when the ad appeared.
  lastOpenAdTime = facts.Now();
}

void AdStrategy::Update(float deltaTime) {
  if (comeBackInterTimer > 0.0f) comeBackInterTimer -= deltaTime;
}

}  // namespace Dev::Klondike
