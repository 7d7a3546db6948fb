/*
 * Drives the ad rules with fakes for the ad client and the statistics sink, and with a clock,
 * country and level the tests set themselves. Requests go straight to the client, while its
 * notifications wait in a queue until a test drains it. Banner tests follow what is shown as
 * dialogs open and close, interstitial and rewarded tests check that the caller hears back once,
 * and app-open tests follow the waits that other ads impose. Tests that need a client call Start
 * first.
 */
#include "AdStrategy.h"

#include <gtest/gtest.h>

#include "GameData.h"
#include "GameStatistic.h"
#include "MemoryPreferenceStore.h"
#include "ServiceFakes.h"
#include "engine/TaskQueue.h"

namespace {

using Dev::Klondike::AdStrategy;
using Dev::Klondike::GameData;
using Dev::Klondike::InterAdType;
using Dev::Klondike::InterstialAdBehaviour;
using Dev::Klondike::Level;
using Dev::Klondike::RewardVideoType;
using Zara::Dev::Framework::DialogEvent;
using Zara::Dev::Framework::EventBusEx;

class AdStrategyTest : public ::testing::Test {
 protected:
  AdStrategyTest() {
    // The facts are lambdas over the fixture's members, so a test can change latest, country or
    // now later and the next lookup sees the new value.
    ads.facts.latestLevel = [this] { return &latest; };
    ads.facts.contextCountryCode = [this] { return country; };
    ads.facts.now = [this] { return now; };
    ads.runOnMainLoop = [this](std::function<void()> action) { mainLoop.Append(action); };
    // The sink is a static pointer to a member of this fixture; the destructor clears it so that
    // it does not outlive the test.
    Dev::Klondike::GameStatistic::sink = &sink;
  }
  ~AdStrategyTest() override { Dev::Klondike::GameStatistic::sink = nullptr; }

  void Start() {
    ads.SetConfigClient(&client);
    ads.AfterInitialize();
  }
  // A notification from the client's thread reaches the rules on the next drain.
  static void Fire(const std::function<void()>& notification) {
    ASSERT_TRUE(notification);
    notification();
  }
  void Dialog(bool shown, int count) {
    // DialogEvent is one shared object, so both fields are set each time; otherwise values from
    // the last call would go out again. The count is the number of dialogs open after the change.
    DialogEvent& e = DialogEvent::shared();
    e.showDialog = shown;
    e.dialogCount = count;
    EventBusEx::Instance().Dispatch(e);
  }
  void Advance(float seconds) {
    now += seconds;
    ads.Update(seconds);
  }

  Zara::Dev::Testing::AttachedStore store;
  ServicesTest::FakeAdClient client;
  ServicesTest::RecordingSink sink;
  Engine::TaskQueue mainLoop;
  Level latest{5, {}, 1};
  std::string country = "de";
  double now = 1000.0;
  // Declared last, so it is destroyed first, while the client, the queue and the values its
  // lambdas read still exist.
  AdStrategy ads;
};

TEST_F(AdStrategyTest, BannerShowsFromItsLevelOn) {
  for (const int levelId : {-1, 0, 4, 5, 30}) {
    SCOPED_TRACE(levelId);
    latest.id = levelId;
    // Each Start hides the banner again, so the round for level 30 does not pass on what level 5
    // left visible.
    Start();
    ads.ShowBanner(true);
    EXPECT_EQ(client.bannerVisible, levelId >= 5);
    EXPECT_EQ(ads.NeedBannerAd(), levelId >= 5);
  }
}

TEST_F(AdStrategyTest, StartingSetsUpAHiddenBannerAndLoadsEveryKind) {
  ads.facts.isLandscape = [] { return true; };
  client.bannerVisible = true;
  Start();
  EXPECT_EQ(client.orientation, Zara::Dev::AdOrientation::Landscape);
  EXPECT_FALSE(client.bannerVisible);
  EXPECT_EQ(client.interLoads, 1);
  EXPECT_EQ(client.rewardedLoads, 1);
  ASSERT_NE(client.loader, nullptr);
  EXPECT_EQ(client.loader->fetches, 1);
}

TEST_F(AdStrategyTest, DialogsHoldTheBannerBackUntilTheLastCloses) {
  Start();
  ads.ShowBanner(true);
  Dialog(true, 1);
  EXPECT_FALSE(client.bannerVisible);
  Dialog(true, 2);  // a second dialog does not overwrite the state to restore
  EXPECT_EQ(ads.BannerShowStatusWhenShowDialog(), 1);
  // One dialog is still open, so nothing is restored yet; at count 0 the saved 1 brings the banner
  // back and the status returns to -1.
  Dialog(false, 1);
  EXPECT_FALSE(client.bannerVisible);
  Dialog(false, 0);
  EXPECT_TRUE(client.bannerVisible);
  EXPECT_EQ(ads.BannerShowStatusWhenShowDialog(), -1);
}

TEST_F(AdStrategyTest, ABannerRequestUnderADialogWaitsForItsClose) {
  Start();
  ads.ShowBanner(false);
  Dialog(true, 1);
  // Under a dialog the request changes the state to restore, from hidden to shown, and the close
  // then applies it.
  ads.ShowBanner(true);
  EXPECT_FALSE(client.bannerVisible);
  Dialog(false, 0);
  EXPECT_TRUE(client.bannerVisible);

  Dialog(true, 1);
  ads.ShowBanner(false);  // the map hid it meanwhile: it stays hidden after the dialog
  Dialog(false, 0);
  EXPECT_FALSE(client.bannerVisible);
}

TEST_F(AdStrategyTest, RemovingAllAdsHidesTheBannerAndSafeAreaChangesReachTheClient) {
  Start();
  ads.ShowBanner(true);
  EventBusEx::Instance().Dispatch(Zara::Dev::Framework::RemoveAllAdEvt{});
  EXPECT_FALSE(client.bannerVisible);
  EventBusEx::Instance().Dispatch(Zara::Dev::Framework::ScreenSafeAreaChangeEvt{});
  EXPECT_EQ(client.safeAreaChanges, 1);
  EXPECT_EQ(ads.GetSuggestBannerAdHeight(), 150);
  // Destroy ends the listening: the same event no longer reaches the client, and the count stays
  // at 1.
  ads.Destroy();
  EventBusEx::Instance().Dispatch(Zara::Dev::Framework::ScreenSafeAreaChangeEvt{});
  EXPECT_EQ(client.safeAreaChanges, 1);
}

TEST_F(AdStrategyTest, WithoutAClientTheBannerHeightIsTheDefault) {
  EXPECT_EQ(ads.GetSuggestBannerAdHeight(), 168);
}

TEST_F(AdStrategyTest, InterstitialBehaviourByCountryAndWins) {
  struct Case {
    int levelId;
    const char* country;
    int wins;
    InterstialAdBehaviour expected;
  };
  constexpr auto none = InterstialAdBehaviour::None;
  constexpr auto instantly = InterstialAdBehaviour::instantly_when_close_win_dialog;
  constexpr auto delayed = InterstialAdBehaviour::delay1p3_seconds_after_win_dialog;
  const std::vector<Case> cases = {
      {3, "us", 100, none},    {4, "us", 0, instantly},  {4, "US", 14, instantly},
      {4, "US", 15, delayed},  {9, "cn", 14, instantly}, {9, "sg", 15, delayed},
      {4, "de", 9, instantly}, {4, "de", 10, delayed},   {4, "", 10, delayed},
  };
  // The limits are tried from both sides: us is instant at 14 wins and delayed at 15, de changes
  // at 10, and at level 3 even 100 wins give none.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " wins " + std::to_string(c.wins));
    // The country is kept after the first lookup, so each row needs a new object. Its copied facts
    // still read this fixture's latest and country.
    AdStrategy fresh;
    fresh.facts = ads.facts;
    latest.id = c.levelId;
    country = c.country;
    GameData::Instance().SetWinCount(c.wins);
    EXPECT_EQ(fresh.GetInterstialAdBehaviour(), c.expected);
    EXPECT_EQ(fresh.NeedInterstialAd(), c.expected != none);
  }
}

TEST_F(AdStrategyTest, TheCountryIsLookedUpOnceAndKeptLowerCase) {
  country = "US";
  ads.GetInterstialAdBehaviour();
  country = "de";
  EXPECT_EQ(ads.GetCountryCode(), "us");
}

TEST_F(AdStrategyTest, AnInterstitialThatIsNotLoadedLetsTheCallerGoOnAtOnce) {
  Start();
  int closed = 0;
  ads.ShowInterstial([&] { ++closed; }, InterAdType::restart_game);
  // No drain is needed: the callback ran inside the call, and the timer stays at 0 because no ad
  // was shown.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads.ComeBackInterTimer(), 0.0f);
  ads.ShowInterstial(nullptr, InterAdType::restart_game);  // no callback: nothing to call
}

TEST_F(AdStrategyTest, AShownInterstitialCallsBackOnceWhenDismissed) {
  Start();
  client.interLoaded = true;
  int closed = 0;
  ads.ShowInterstial([&] { ++closed; }, InterAdType::win_to_game);
  EXPECT_EQ(ads.ComeBackInterTimer(), 5.0f);
  Fire(client.listener.onInterstitialShown);
  Fire(client.listener.onInterstitialClicked);
  Fire(client.listener.onInterstitialClosed);
  EXPECT_EQ(closed, 0) << "client notifications wait for the main loop";
  mainLoop.Drain();
  EXPECT_EQ(closed, 1);
  // The callback is spent after the first close, so a repeated notification must not run it again.
  Fire(client.listener.onInterstitialClosed);
  mainLoop.Drain();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(GameData::Instance().InterAdShowCount(), 1);
  ASSERT_EQ(sink.Names(), (std::vector<std::string>{"inter_play", "inter_click"}));
  EXPECT_EQ(sink.events[0].params[0].second, "win_to_game");
}

TEST_F(AdStrategyTest, RewardedVideoCallsItsCallerOnceWithWhetherItWasEarned) {
  struct Case {
    const char* name;
    bool loaded;
    bool rewardBeforeClose;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"watched to the end", true, true, true},
      {"closed early", true, false, false},
      {"none ready", false, false, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.rewardedLoaded = c.loaded;
    // The list records each call, so comparing it with a single element checks both the answer and
    // that it came once.
    std::vector<bool> answers;
    ads.ShowRewardVideo([&](bool rewarded) { answers.push_back(rewarded); },
                        RewardVideoType::insufficient_coin_hint);
    if (c.loaded) {
      Fire(client.listener.onRewardedShown);
      if (c.rewardBeforeClose) Fire(client.listener.onRewardedFinishedWithReward);
      Fire(client.listener.onRewardedClosed);
    }
    mainLoop.Drain();
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
  }
  // The round with no video ready adds nothing to the count or the events, hence 2 after three
  // rounds.
  EXPECT_EQ(GameData::Instance().RewardedAdShowCount(), 2);
  EXPECT_EQ(sink.Names(),
            (std::vector<std::string>{"reward_play", "reward_complete", "reward_play"}));
}

TEST_F(AdStrategyTest, AReadyVideoThatWillNotShowAnswersAtOnce) {
  Start();
  client.rewardedLoaded = true;
  // The video is loaded but refuses to show, so no close will follow; the false has to come from
  // the call itself, without a drain.
  client.rewardedShows = false;
  std::vector<bool> answers;
  ads.ShowRewardVideo([&](bool rewarded) { answers.push_back(rewarded); },
                      RewardVideoType::win_page);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdStrategyTest, AppOpenAdWaitsThirtySecondsAfterAnyAdAndFiveAfterOneShowed) {
  Start();
  EXPECT_TRUE(ads.CanShowOpenAd()) << "at start every interval is long";
  client.interLoaded = true;
  ads.ShowInterstial(nullptr, InterAdType::win_to_game);
  EXPECT_FALSE(ads.CanShowOpenAd()) << "within five seconds of an ad showing";
  Advance(10.0f);
  EXPECT_TRUE(ads.CanShowOpenAd()) << "still on screen after the five seconds";
  Fire(client.listener.onInterstitialClosed);
  // The drain comes before the clock moves, because the close takes effect there and the thirty
  // seconds run from it. At 29 seconds after closing, 39 have passed since the ad was shown, and
  // it is still too early.
  mainLoop.Drain();
  Advance(29.0f);
  EXPECT_FALSE(ads.CanShowOpenAd());
  Advance(1.0f);
  EXPECT_TRUE(ads.CanShowOpenAd());

  client.rewardedLoaded = true;
  ads.ShowRewardVideo(nullptr, RewardVideoType::win_page);
  Advance(6.0f);
  Fire(client.listener.onRewardedClosed);
  mainLoop.Drain();
  Advance(29.5f);
  EXPECT_FALSE(ads.CanShowOpenAd());
  Advance(0.5f);
  EXPECT_TRUE(ads.CanShowOpenAd());
}

TEST_F(AdStrategyTest, AppOpenAdShowsOnlyWhenLoadedAndAllowed) {
  Start();
  ServicesTest::FakeAppOpenLoader& loader = *client.loader;
  ads.ShowOpenAdWhenAllowed();
  EXPECT_EQ(loader.shows, 0);
  EXPECT_EQ(loader.fetches, 2) << "asked for one when none was ready";

  loader.available = true;
  ads.ShowOpenAdWhenAllowed();
  EXPECT_EQ(loader.shows, 1);
  EXPECT_EQ(ads.ComeBackInterTimer(), 5.0f);
  Advance(6.0f);
  Fire(loader.onDismissed);
  mainLoop.Drain();
  EXPECT_EQ(loader.fetches, 3) << "the next one is fetched on dismissal";
  // The five-second timer has run out by now, so it is the thirty-second wait that refuses.
  Advance(20.0f);
  ads.ShowOpenAdWhenAllowed();
  EXPECT_EQ(loader.shows, 1) << "within thirty seconds of the last app-open ad";
}

}  // namespace
