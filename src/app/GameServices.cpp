/*
 * Connects the game's static and single-instance rule objects (ads, rating, statistics,
 * notifications, dialogs, level events) to the stores and clients that one object here owns. The
 * constructor plugs in raw pointers and callbacks and the destructor takes back those that lead to
 * this object, so two of these must not live at once. The ad client comes later, in SetupAds,
 * which also keeps the host. After that OnFrame drives the ad rules and, like OnResume, leads into
 * ReturnToForeground, where one flag tells the first return from later ones.
 */
#include "GameServices.h"

#include "AdStrategy.h"
#include "AppContext.h"
#include "AppVersion.h"
#include "AttributionEventTracker.h"
#include "DateTime.h"
#include "GameBehaviour.h"
#include "GameContext.h"
#include "GameLifeEvent.h"
#include "GameNotifications.h"
#include "GameStatistic.h"
#include "LanguageDecider.h"
#include "LanguageDialog.h"
#include "LevelManager.h"
#include "RewardVideoDialog.h"
#include "RtDialogBase.h"
#include "RtStrategy.h"
#include "SettingDialog.h"
#include "Toast.h"
#include "VictoryDialog.h"
#include "engine/Log.h"
#include "engine/SafeArea.h"
#include "engine/World.h"

namespace Dev::Klondike {

// The paths and options are kept as copies, but world is a reference and has to outlive this
// object: the callbacks and OnFrame read it long after construction.
GameServices::GameServices(Engine::World& world, const Engine::AppPaths& paths,
                           const ServiceOptions& options)
    : world(world),
      paths(paths),
      options(options),
      analytics(paths.dataDir),
      reminders(paths.dataDir) {
  if (!options.settings.analyticsEndpoint.empty()) {
    analytics.SetUploader(std::make_unique<Zara::Dev::AnalyticsUploader>(
        world.mainLoopTasks(), options.settings.analyticsEndpoint));
  }
  if (options.fromNotification)
    reminders.SetOpenedFrom(GameNotifications::NotificationData(*options.fromNotification));
  // These statics receive addresses of members, so each needs its reset in the destructor; a
  // pointer set here and forgotten there would be left pointing at freed memory.
  GameStatistic::sink = &analytics;
  AttributionEventTracker::sink = &analytics;
  GameNotifications::Instance().scheduler = &reminders;
  UI::RtDialogBase::opener = &opener;
  UI::RtDialogBase::ratingPageUrl = options.settings.ratingPageUrl;
  UI::RtDialogBase::supportAddress = options.settings.supportAddress;
  PlugFacts();
  PlugGameHooks();
}

// The context may outlive these services as the world tears down: nothing keeps a way to them.
GameServices::~GameServices() {
  if (GameContext::setup.services == this) GameContext::setup.services = nullptr;
  // The plugged facts hold a lambda that captured this for the screen shape, so the three copies
  // are replaced before the object goes.
  AdStrategy::Instance().facts = GameFacts::WithSteadyClock();
  RtStrategy::Instance().facts = {};
  GameStatistic::facts = {};
  // Members are destroyed after this body ends, so the ad rules let go of the client while
  // houseAds still owns it.
  AdStrategy::Instance().SetConfigClient(nullptr);
  AdStrategy::Instance().Destroy();
  GameStatistic::sink = nullptr;
  AttributionEventTracker::sink = nullptr;
  GameNotifications::Instance().scheduler = nullptr;
  UI::RtDialogBase::opener = nullptr;
  UI::SettingDialog::openAddress = nullptr;
  UI::RewardVideoDialog::showRewardedVideo = nullptr;
  UI::RewardVideoDialog::showToast = nullptr;
  UI::VictoryDialog::showToast = nullptr;
  GameLifeEvent::Instance().logGameState = nullptr;
  GameLifeEvent::Instance().reportWinCount = nullptr;
  LevelManager::Instance().onLevelPassed = nullptr;
}

// Builds one set of callbacks and copies it to the ad rules, the rating rules and the statistics,
// so the three judge by the same facts. Each callback looks up its answer when called, which lets
// this run before a context or a game exists.
void GameServices::PlugFacts() {
  GameFacts facts = GameFacts::WithSteadyClock();
  facts.latestLevel = [] { return LevelManager::Instance().LatestLevel(); };
  facts.currentLevel = []() -> const Level* {
    const GameContext* context = GameContext::Instance();
    return context && context->klondikeGame ? context->klondikeGame->level : nullptr;
  };
  facts.systemLanguage = [] { return LanguageDecider::GetSystemLanguage(); };
  facts.contextCountryCode = [] { return AppContext::Instance().GetCountryCode(); };
  // Strictly wider than high: 1280 by 720 is landscape, a square 800 by 800 is not.
  facts.isLandscape = [this] { return world.screenSize().x > world.screenSize().y; };
  AdStrategy::Instance().facts = facts;
  RtStrategy::Instance().facts = facts;
  GameStatistic::facts = facts;
}

void GameServices::PlugGameHooks() {
  UI::SettingDialog::openAddress = [this](const std::string& url) { opener.Open(url); };
  UI::SettingDialog::supportAddress = options.settings.supportAddress;
  UI::SettingDialog::rateAddress = options.settings.ratingPageUrl;
  UI::SettingDialog::privacyAddress = options.settings.privacyPolicyUrl;
  UI::SettingDialog::openLanguageDialog = [] { LanguageDialog::Build(); };
  // The return value says whether a video was started. With none loaded it is false and done is
  // dropped uncalled, so the caller has to act on the false itself; with true, done has passed to
  // the ad rules. The type is cast unchecked and must be a RewardVideoType value.
  UI::RewardVideoDialog::showRewardedVideo = [](int type, std::function<void(bool)> done) {
    AdStrategy& ads = AdStrategy::Instance();
    if (!ads.IsVideoAdLoaded()) return false;
    ads.ShowRewardVideo(std::move(done), static_cast<RewardVideoType>(type));
    return true;
  };
  UI::RewardVideoDialog::showToast = [](const std::string& text) { Zara::Dev::Toast::Show(text); };
  UI::VictoryDialog::showToast = [](const std::string& text) { Zara::Dev::Toast::Show(text); };
  UI::RewardVideoDialog::logShow = [](int type) {
    GameStatistic::LogInsufficientCoinDialogShow(type);
  };
  UI::RewardVideoDialog::logClick = [](int type) {
    GameStatistic::LogInsufficientCoinDialogClick(type);
  };
  GameLifeEvent& life = GameLifeEvent::Instance();
  life.logGameState = [](KlondikeGame& game) { GameStatistic::LogGameFinish(game); };
  life.reportWinCount = [](int wins) { AttributionEventTracker::LogWinCount(wins); };
  LevelManager::Instance().onLevelPassed = [](const Level& level) {
    const GameData& data = GameData::Instance();
    GameStatistic::LogPassLevel(&level, data.InterAdShowCount(), data.RewardedAdShowCount());
  };
}

// The client gets its inset before the ad rules receive it, and AfterInitialize comes last, once
// the rules have their client or none. The runner is kept by address, so it has to stay alive as
// long as OnFrame or OnResume may be called.
void GameServices::SetupAds(Engine::Behaviour& runner) {
  host = &runner;
  AdStrategy& ads = AdStrategy::Instance();
  if (!options.settings.noAds)
    houseAds = std::make_unique<Zara::Dev::HouseAdClient>(world, options.settings,
                                                          std::vector<std::string>{});
  if (houseAds && options.safeArea) {
    houseAds->bottomInset = [this] {
      const Engine::Vector2 size = world.screenSize();
      return float(Engine::SafeArea(*options.safeArea).InsetsFor(int(size.x), int(size.y)).bottom);
    };
  }
  ads.SetConfigClient(houseAds.get());  // none: the rules run and log, nothing shows
  ads.AfterInitialize();
}

void GameServices::LogExperiment(DifficultyExperimentEnum group) {
  GameStatistic::LogDifficultyExperiment(group);
}

void GameServices::LogLaunch(int localHour) { GameStatistic::LogLaunch(localHour); }

void GameServices::InitNotifications() { GameNotifications::Instance().Init(); }

void GameServices::RestoreRating() {
  RtStrategy& rating = RtStrategy::Instance();
  // The file is named first because Restore, and later SaveRating, pass no path of their own.
  rating.SetFile(RtStrategy::FilePath(paths.dataDir.string(), app_version));
  rating.Restore();
}

void GameServices::SaveRating() {
  if (!RtStrategy::Instance().Save()) Engine::Log::Warn("rating: could not write its state");
}

void GameServices::OnFrame() {
  AdStrategy::Instance().Update(world.clock().deltaTime());
  // On a phone the start is the first return to the foreground; the desktop has none.
  if (!returned && host) ReturnToForeground();
}

void GameServices::OnResume() { ReturnToForeground(); }

void GameServices::ReturnToForeground() {
  // The promotions are set on the first return only; sights unlocked later in the run do not
  // change the list. Raising the flag also stops OnFrame from calling again.
  if (!returned && houseAds) houseAds->SetPromotions(UpcomingSights());
  returned = true;
  GameNotifications& notifications = GameNotifications::Instance();
  if (notifications.IsStartFromNotification())
    GameStatistic::LogOpenFromNotification(Zara::Dev::DateTime::Now().hour,
                                           notifications.GetNotificationType());
  // Opening from a reminder counts once; the next returns are ordinary ones.
  reminders.ClearOpenedFrom();
  if (host) notifications.Refresh(*host);
}

// The names of the sights still ahead on the tour, else of every sight.
std::vector<std::string> GameServices::UpcomingSights() {
  // A locked name goes into both lists, so it is copied into ahead before being moved into all.
  // With three sights and only the first unlocked the result is the last two; with none locked it
  // is all three.
  std::vector<std::string> ahead, all;
  for (const auto& theme : LevelManager::Instance().config.themes) {
    for (const auto& sight : theme->sights) {
      std::string name = GameBehaviour::ThemeLocalization(sight->LocalizeName());
      if (sight->IsLocked()) ahead.push_back(name);
      all.push_back(std::move(name));
    }
  }
  return ahead.empty() ? all : ahead;
}

void GameServices::ShowAppOpenAdIfReady() { AdStrategy::Instance().ShowOpenAdWhenAllowed(); }

void GameServices::AddToReport(nlohmann::ordered_json& report) const {
  const AdStrategy& ads = AdStrategy::Instance();
  // With ads off the client's entries read "none" and false, while the counters kept outside it
  // are still reported.
  report["ads"] = {{"client", ads.HasClient()},
                   {"showing", houseAds ? houseAds->Showing() : "none"},
                   {"bannerShowing", houseAds && houseAds->BannerShowing()},
                   {"banner", ads.BannerShowStatus()},
                   {"bannerHeldByDialog", ads.BannerShowStatusWhenShowDialog()},
                   {"comeBackInterTimer", ads.ComeBackInterTimer()},
                   {"interAdShowCount", GameData::Instance().InterAdShowCount()},
                   {"rewardedAdShowCount", GameData::Instance().RewardedAdShowCount()}};
  report["reminders"] = reminders.ScheduledCount();
}

}  // namespace Dev::Klondike
