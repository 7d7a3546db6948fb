/*
 * Drives a client that shows the game's own ads through loading, showing and closing, in a
 * simulated world with a fixed time step. The fixture shortens the delays and records listener
 * calls as words in one list, so the tests can check the order of events as well as the state. A
 * full-screen ad has to be loaded first, is then shown once, and ends with a tap on the close
 * button of the view. Banner, interstitial, rewarded and app-open ads each have their own rules
 * for when they may appear or be closed.
 */
#include "HouseAdClient.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {

using Zara::Dev::AdClientListener;
using Zara::Dev::HouseAdClient;
using Zara::Dev::ServiceSettings;

class HouseAdClientTest : public ::testing::Test {
 protected:
  // The step counts in the tests are worked out from these three delays, so a change here means
  // going through the waits as well.
  HouseAdClientTest() {
    settings.adLoadSeconds = 1.0f;
    settings.closeAfterSeconds = 3.0f;
    settings.rewardedSeconds = 8.0f;
  }
  std::unique_ptr<HouseAdClient> Make() {
    auto client = std::make_unique<HouseAdClient>(world, settings,
                                                  std::vector<std::string>{"The Swing Bridge"});
    AdClientListener listener;
    // Each callback adds its word to the shared list. It captures the fixture, which outlives the
    // clients because they are locals of the tests.
    const auto note = [this](const char* what) { return [this, what] { heard.push_back(what); }; };
    listener.onInterstitialLoaded = note("inter loaded");
    listener.onInterstitialShown = note("inter shown");
    listener.onInterstitialClicked = note("inter clicked");
    listener.onInterstitialClosed = note("inter closed");
    listener.onRewardedLoaded = note("video loaded");
    listener.onRewardedShown = note("video shown");
    listener.onRewardedFinishedWithReward = note("video rewarded");
    listener.onRewardedClosed = note("video closed");
    client->SetListener(listener);
    client->SetupBottomBanner(Zara::Dev::AdOrientation::Portrait);
    return client;
  }
  void TapClose(HouseAdClient& client) {
    world.eventSystem().TapCenterOf(*client.View()->closeBtn->gameObject());
    // One frame is stepped after the tap so that its effects have taken place before the test
    // looks.
    world.StepFrames(1);
  }

  // Each frame is exactly a quarter of a second, so 0.75 seconds is three frames on any machine.
  // The waits in the tests are multiples of this step.
  Engine::World world{{.fixedStep = true, .fixedStepSeconds = 0.25f}};
  ServiceSettings settings;
  std::vector<std::string> heard;
};

TEST_F(HouseAdClientTest, AdsLoadAfterTheirDelayWhenTheyFill) {
  auto client = Make();
  client->LoadInterstitial();
  client->LoadRewardedVideo();
  // Three quarters of a second falls short of the one-second load. The half second further down
  // brings the total to 1.25, one step past it.
  world.StepSeconds(0.75f);
  EXPECT_FALSE(client->IsInterstitialLoaded());
  EXPECT_FALSE(client->ShowInterstitial()) << "nothing to show while loading";
  world.StepSeconds(0.5f);
  EXPECT_TRUE(client->IsInterstitialLoaded());
  EXPECT_TRUE(client->IsRewardedVideoLoaded());
  EXPECT_EQ(heard, (std::vector<std::string>{"inter loaded", "video loaded"}));
}

TEST_F(HouseAdClientTest, WithoutFillOrWithAdsOffNothingLoads) {
  // One round has ads on but no fill, the other full fill but ads off, so each setting is shown to
  // stop loading by itself.
  for (const bool adsOff : {false, true}) {
    settings.adFill = adsOff ? 1.0 : 0.0;
    settings.noAds = adsOff;
    auto client = Make();
    client->LoadInterstitial();
    client->SetBannerVisible(true);
    world.StepSeconds(30.0f);
    EXPECT_FALSE(client->IsInterstitialLoaded()) << adsOff;
    EXPECT_FALSE(client->BannerShowing()) << adsOff;
  }
}

TEST_F(HouseAdClientTest, TheBannerShowsOnceLoadedAndWanted) {
  auto client = Make();
  client->SetBannerVisible(true);
  EXPECT_FALSE(client->BannerShowing()) << "still loading";
  world.StepSeconds(1.25f);
  EXPECT_TRUE(client->BannerShowing());
  EXPECT_TRUE(client->View()->banner->activeSelf());
  client->SetBannerVisible(false);
  EXPECT_FALSE(client->View()->banner->activeSelf());
  EXPECT_EQ(client->SuggestedBannerHeight(), 150) << "the reference screen draws at scale 1";
}

TEST_F(HouseAdClientTest, TheBannerKeepsTheBottomInsetClearAndFollowsItsChanges) {
  auto client = Make();
  // The client gets this variable by reference through the callback, so it could see a new value
  // at any time. The test shows that the banner moves only after OnSafeAreaChanged.
  float inset = 40.0f;
  client->bottomInset = [&] { return inset; };
  world.StepFrames(1);
  const Engine::RectTransform& banner = client->View()->banner->rectTransform();
  EXPECT_EQ(banner.offsetMin().y, 40.0f);
  // Both edges move up by the inset, so the banner keeps its height instead of being squeezed.
  EXPECT_EQ(banner.offsetMax().y, 40.0f + HouseAdClient::banner_design_height);
  inset = 0.0f;
  world.StepFrames(1);
  EXPECT_EQ(banner.offsetMin().y, 40.0f) << "moves only when told";
  client->OnSafeAreaChanged();
  world.StepFrames(1);
  EXPECT_EQ(banner.offsetMin().y, 0.0f);
  EXPECT_EQ(banner.offsetMax().y, HouseAdClient::banner_design_height);
}

TEST_F(HouseAdClientTest, AnInterstitialCanBeClosedOnlyAfterItsCount) {
  auto client = Make();
  client->LoadInterstitial();
  world.StepSeconds(1.25f);
  ASSERT_TRUE(client->ShowInterstitial());
  EXPECT_EQ(client->Showing(), "interstitial");
  EXPECT_FALSE(client->IsInterstitialLoaded()) << "an ad shows once";
  EXPECT_FALSE(client->View()->closeBtn->gameObject()->activeSelf());
  // A tap on the card counts as a click even while the close button is hidden, and it does not
  // close the ad.
  world.eventSystem().TapCenterOf(*client->View()->fullScreen);
  // With a count of 3 seconds, the button is still hidden at 2.5 and visible at 3.25.
  world.StepSeconds(2.5f);
  EXPECT_FALSE(client->View()->closeBtn->gameObject()->activeSelf());
  world.StepSeconds(0.75f);
  ASSERT_TRUE(client->View()->closeBtn->gameObject()->activeSelf());
  TapClose(*client);
  EXPECT_EQ(client->Showing(), "none");
  EXPECT_EQ(heard, (std::vector<std::string>{"inter loaded", "inter shown", "inter clicked",
                                             "inter closed"}));
  // The test asks for no new load: closing the ad starts one, and 1.25 seconds cover its
  // one-second delay.
  world.StepSeconds(1.25f);
  EXPECT_TRUE(client->IsInterstitialLoaded()) << "the next one loads by itself";
}

TEST_F(HouseAdClientTest, TheRewardComesOnlyAtTheEndOfThePresentation) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    // The list belongs to the fixture and would otherwise carry the first round's events into the
    // second.
    heard.clear();
    auto client = Make();
    client->LoadRewardedVideo();
    world.StepSeconds(1.25f);
    ASSERT_TRUE(client->ShowRewardedVideo());
    EXPECT_TRUE(client->View()->closeBtn->gameObject()->activeSelf()) << "closable at any time";
    // The presentation lasts 8 seconds, so 8.25 passes its end and earns the reward, while 7.5
    // stops half a second short and must end with the closing event alone.
    world.StepSeconds(watched ? 8.25f : 7.5f);
    TapClose(*client);
    std::vector<std::string> expected{"video loaded", "video shown"};
    if (watched) expected.push_back("video rewarded");
    expected.push_back("video closed");
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(HouseAdClientTest, AppOpenAdsShareTheCardAndTellTheirLoader) {
  auto client = Make();
  auto loader = client->CreateAppOpenAdLoader();
  int shown = 0, dismissed = 0;
  loader->SetListener([&] { ++shown; }, [&] { ++dismissed; });
  loader->Fetch();
  EXPECT_FALSE(loader->IsAdAvailable());
  world.StepSeconds(1.25f);
  ASSERT_TRUE(loader->IsAdAvailable());
  ASSERT_TRUE(loader->Show());
  EXPECT_EQ(client->Showing(), "app_open");
  // The app-open ad can be closed here after 3.25 seconds, just past the 3-second count set in the
  // fixture. The tap goes to the client's own button, yet the loader's callbacks have to hear of
  // it.
  world.StepSeconds(3.25f);
  TapClose(*client);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dismissed, 1);
  loader.reset();
  // This load is run to its end after the loader is gone, so a pointer to the loader kept by the
  // client would show up here.
  client->LoadInterstitial();  // the client outlives its loader safely
  world.StepSeconds(1.25f);
}

}  // namespace
