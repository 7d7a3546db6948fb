/*
 * Plays an ad network's part with in-game promotions: a bottom banner, and one full-screen card
 * shared by interstitial, rewarded and app-open ads. Each kind has a slot going from Idle through
 * Loading to Loaded. Tick drives the load timers and the open card, and reports through the
 * listener's callbacks; showing a card empties its slot, and closing an interstitial or rewarded
 * card starts its next load. The view is built on first need and looked up before each use.
 */
#include "HouseAdClient.h"

#include <chrono>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Zara::Dev {

namespace {

constexpr float kPromotionSeconds = 8.0f;  // how long the banner shows one promotion

// Rounds up, so 2.1 seconds left reads "3" and the countdown does not show 0 while time remains.
std::string Seconds(float left) { return std::to_string(static_cast<int>(std::ceil(left))); }

}  // namespace

// App-open ads share the client's full-screen card.
class HouseAdClient::AppOpenLoader final : public IAppOpenAdLoader {
 public:
  explicit AppOpenLoader(HouseAdClient& owner) : client(&owner) {}
  // The client holds a plain pointer to the loader, which has to be cleared before the loader is
  // gone.
  ~AppOpenLoader() override {
    if (client) client->appOpenLoader = nullptr;
  }
  void SetListener(std::function<void()> shown, std::function<void()> dismissed) override {
    onShown = std::move(shown);
    onDismissed = std::move(dismissed);
  }
  void Fetch() override {
    if (client) client->Load(client->appOpen);
  }
  bool IsAdAvailable() const override { return client && client->appOpen.state == Slot::Loaded; }
  bool Show() override {
    // Refuses while another card is open or no app-open ad is loaded; the shown callback then
    // stays silent.
    if (!client || !client->ShowCard(Card::AppOpen)) return false;
    Notify(onShown);
    return true;
  }

  HouseAdClient* client;
  std::function<void()> onShown, onDismissed;
};

HouseAdClient::HouseAdClient(Engine::World& world, const ServiceSettings& settings,
                             std::vector<std::string> promotions)
    : world(world), settings(settings), promotions(std::move(promotions)) {
  // The list must never be empty: the banner text indexes it and NextPromotion divides by its
  // size.
  if (this->promotions.empty()) this->promotions.push_back("a new sight");
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  random.Seed(static_cast<std::uint64_t>(now));
}

HouseAdClient::~HouseAdClient() {
  // The loader belongs to whoever asked for it and may outlive the client; with the pointer
  // cleared, its Fetch does nothing and its Show returns false.
  if (appOpenLoader) appOpenLoader->client = nullptr;
  if (HouseAdView* alive = view.Get()) {
    // The view's way back to the client is cut before its object is handed over for destruction.
    alive->client = nullptr;
    world.Destroy(alive->gameObject());
  }
}

HouseAdView& HouseAdClient::EnsureView() {
  if (HouseAdView* alive = view.Get()) return *alive;
  Engine::GameObject* root = world.CreateObject("HouseAds");
  world.DontDestroyOnLoad(root);
  HouseAdView* made = root->AddComponent<HouseAdView>();
  made->client = this;
  made->Build(banner_design_height);
  view = made;
  return *made;
}

// The orientation only reaches the log; building the view and starting the load are the same for
// both.
void HouseAdClient::SetupBottomBanner(AdOrientation orientation) {
  Engine::Log::Info(std::string("house ads: bottom banner, ") +
                    (orientation == AdOrientation::Landscape ? "landscape" : "portrait"));
  EnsureView();
  Load(banner);
}

// Records the wish even when no ad is loaded yet; TickLoads calls this again once the banner
// arrives.
void HouseAdClient::SetBannerVisible(bool visible) {
  bannerWanted = visible;
  HouseAdView& shown = EnsureView();
  shown.ShowBanner(BannerShowing(), "Discover " + promotions[promotionIndex]);
}

bool HouseAdClient::BannerShowing() const {
  return bannerWanted && banner.state == Slot::Loaded && !settings.noAds;
}

// Worked out from the screen size, not the canvas's last scale, so the play screen laying
// out on a resize gets the new height whichever of them runs first.
int HouseAdClient::SuggestedBannerHeight() const {
  const HouseAdView* shown = view.Get();
  return static_cast<int>(
      std::lround(shown ? shown->BannerPixelsFor(world.screenSize()) : banner_design_height));
}

// Only sets a flag; the move itself waits for the next Tick.
void HouseAdClient::OnSafeAreaChanged() { bannerMoved = true; }

void HouseAdClient::PlaceBanner() {
  HouseAdView* shown = view.Get();
  // Without a view the flag stays set, so the banner is placed once a view exists.
  if (!bannerMoved || !shown) return;
  bannerMoved = false;
  const auto* canvas = shown->gameObject()->GetComponent<Engine::Canvas>();
  // The scale turns the inset into canvas units: 60 at scale 1.5 becomes 40. A missing canvas or a
  // scale not above zero counts as 1, which avoids a division by zero.
  const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  shown->SetBannerBottom(bottomInset ? bottomInset() / scale : 0.0f);
}

void HouseAdClient::Load(Slot& slot) {
  // Loading again while a load runs or an ad waits changes nothing, so the timer is not restarted.
  if (settings.noAds || slot.state != Slot::Idle) return;
  slot.state = Slot::Loading;
  slot.timer = settings.adLoadSeconds;
}

// True when the slot's load ended this frame with an ad.
bool HouseAdClient::TickSlot(Slot& slot, float deltaTime) {
  if (slot.state != Slot::Loading) return false;
  slot.timer -= deltaTime;
  if (slot.timer > 0.0f) return false;
  // An adFill of 0.25 gives a threshold of 250, so draws from 0 to 249 bring an ad.
  const bool filled = random.Range(0, 1000) < static_cast<int>(settings.adFill * 1000.0);
  // An unfilled slot stays Loading with a fresh timer, so it needs no new call to Load.
  slot.state = filled ? Slot::Loaded : Slot::Loading;
  if (!filled) slot.timer = retry_seconds;  // the client asks again on its own
  return filled;
}

void HouseAdClient::TickLoads(float deltaTime) {
  if (TickSlot(banner, deltaTime)) {
    Notify(listener.onBannerLoaded);
    // Applies the last wish now that the banner has something to show.
    SetBannerVisible(bannerWanted);
  }
  if (TickSlot(interstitial, deltaTime)) Notify(listener.onInterstitialLoaded);
  if (TickSlot(rewarded, deltaTime)) Notify(listener.onRewardedLoaded);
  // Needs no callback; the app-open loader is asked through IsAdAvailable instead.
  TickSlot(appOpen, deltaTime);
}

void HouseAdClient::Tick(float deltaTime) {
  PlaceBanner();
  TickLoads(deltaTime);
  TickCard(deltaTime);
  promotionTime += deltaTime;
  if (BannerShowing() && promotionTime >= kPromotionSeconds) {
    promotionTime = 0.0f;
    NextPromotion();
    SetBannerVisible(true);
  }
}

const std::string& HouseAdClient::NextPromotion() {
  promotionIndex = (promotionIndex + 1) % promotions.size();
  return promotions[promotionIndex];
}

void HouseAdClient::SetPromotions(std::vector<std::string> names) {
  // An empty list is ignored and the old promotions stay, which keeps the list non-empty.
  if (names.empty()) return;
  promotions = std::move(names);
  promotionIndex = 0;
}

// Opens a card of the given kind if none is open and its slot is Loaded. The slot goes back to
// Idle here, so one loaded ad is shown once.
bool HouseAdClient::ShowCard(Card kind) {
  Slot& slot = kind == Card::Rewarded       ? rewarded
               : kind == Card::Interstitial ? interstitial
                                            : appOpen;
  if (card != Card::None || slot.state != Slot::Loaded) return false;
  slot.state = Slot::Idle;
  card = kind;
  cardTime = 0.0f;
  rewardEarned = false;
  HouseAdView& shown = EnsureView();
  // Cards and banner share one index, so opening a card also moves the banner's next text along.
  const std::string& promotion = NextPromotion();
  if (kind == Card::Rewarded) {
    shown.ShowPresentation(promotion);
  } else {
    shown.ShowCard(kind == Card::AppOpen ? "Welcome back, traveller" : "Your tour goes on",
                   "Next on the tour: " + promotion);
  }
  // A rewarded card can be closed from the start; on the others TickCard brings the button after
  // closeAfterSeconds.
  shown.ShowClose(kind == Card::Rewarded);
  // Fills in the countdown at once, so the card does not wait for the next frame's Tick.
  TickCard(0.0f);
  return true;
}

bool HouseAdClient::ShowInterstitial() {
  if (!ShowCard(Card::Interstitial)) return false;
  Notify(listener.onInterstitialShown);
  return true;
}

bool HouseAdClient::ShowRewardedVideo() {
  if (!ShowCard(Card::Rewarded)) return false;
  Notify(listener.onRewardedShown);
  return true;
}

void HouseAdClient::TickCard(float deltaTime) {
  HouseAdView* shown = view.Get();
  if (card == Card::None || !shown) return;
  cardTime += deltaTime;
  if (card != Card::Rewarded) {
    const bool closable = cardTime >= settings.closeAfterSeconds;
    shown->ShowClose(closable);
    shown->SetCount(closable ? "" : "Close in " + Seconds(settings.closeAfterSeconds - cardTime));
    return;
  }
  // The floor avoids dividing by zero. It also keeps the zero-length tick in ShowCard from
  // finishing the video, so the shown callback comes before the reward.
  const float length = std::max(settings.rewardedSeconds, 0.01f);
  shown->AnimatePresentation(std::min(cardTime / length, 1.0f));
  if (cardTime < length) {
    shown->SetCount("Reward in " + Seconds(length - cardTime));
    return;
  }
  shown->SetCount("Reward earned");
  // The card stays open after the end and is ticked on; this flag lets the reward be reported once
  // per card.
  if (rewardEarned) return;
  rewardEarned = true;
  Notify(listener.onRewardedFinishedWithReward);
}

void HouseAdClient::OnCloseTapped() {
  const Card closing = card;
  if (closing == Card::None) return;
  // Cleared before the callbacks, so a listener may open another card from within them and a
  // second tap finds nothing to close.
  card = Card::None;
  if (HouseAdView* shown = view.Get()) shown->HideFullScreen();
  if (closing == Card::Interstitial) {
    Notify(listener.onInterstitialClosed);
    // The slot has been Idle since the card opened, so this load takes effect.
    Load(interstitial);
  } else if (closing == Card::Rewarded) {
    Notify(listener.onRewardedClosed);
    Load(rewarded);
  } else if (appOpenLoader) {
    // No reload here: the next app-open ad starts with the loader's Fetch.
    Notify(appOpenLoader->onDismissed);
  }
}

void HouseAdClient::OnCardTapped() {
  if (card == Card::Interstitial) Notify(listener.onInterstitialClicked);
  if (card == Card::Rewarded) Notify(listener.onRewardedClicked);
}

std::unique_ptr<IAppOpenAdLoader> HouseAdClient::CreateAppOpenAdLoader() {
  auto loader = std::make_unique<AppOpenLoader>(*this);
  // Kept without ownership, so that OnCloseTapped can reach the dismissed callback.
  appOpenLoader = loader.get();
  return loader;
}

std::string HouseAdClient::Showing() const {
  switch (card) {
    case Card::Interstitial:
      return "interstitial";
    case Card::AppOpen:
      return "app_open";
    case Card::Rewarded:
      return "rewarded";
    default:
      return "none";
  }
}

}  // namespace Zara::Dev
