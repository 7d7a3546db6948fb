/*
 * Plays the victory dialog through its timeline over a hand-made sight of five levels and checks
 * what it shows, pays and calls back. Open builds the dialog for one level, sets its callbacks and
 * runs a frame; the tests then step the world to chosen moments, with the buttons up by 3.3 s and
 * the bar filled by 4.6 s. Coins and intelligence live in the shared GameData, which setup puts at
 * 300 and 1000, so the expected sums count from there. The video tests add a fake ad client and
 * fire its callbacks themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AdStrategy.h"
#include "DialogBundles.h"
#include "GameData.h"
#include "LevelManager.h"
#include "MemoryPreferenceStore.h"
#include "Pcg32.h"
#include "PersistenceData.h"
#include "ServiceFakes.h"
#include "Sight.h"
#include "VictoryDialog.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {
namespace {

// Reads the whole layout into memory; a file that cannot be opened yields an empty string rather
// than an error here.
std::string VictoryLayout() {
  std::ifstream in(std::string(KLONDIKE_TEST_LAYOUTS) + "/victorydialog.layout.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A sight of five levels, the dialog built from the art tool's layout over it.
class Victory : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends the setup and keeps the test body from running without a layout.
    ASSERT_TRUE(dialogs.Offer(VictoryDialog::bundle_name, VictoryLayout()));
    // The dialog layer as a screen's canvas, so touches reach the dialog.
    Engine::GameObject* layer = dialogs.host->gameObject();
    layer->AddComponent<Engine::CanvasScaler>();
    layer->AddComponent<Engine::Canvas>();
    layer->rectTransform().SetSizeDelta({1080, 1920});
    GameData::Instance().SetCoinCount(300);
    GameData::Instance().SetIntelligence(1000);
    // The links go both ways: each level knows its sight, and the sight lists its levels in id
    // order. The vector of unique_ptr owns them; the sight holds plain pointers.
    for (int id = 0; id < 5; ++id) {
      levels.push_back(std::make_unique<Level>(id, std::vector<int32_t>{}, 1));
      levels.back()->parent = &sight;
      sight.levels.push_back(levels.back().get());
    }
    // The dialog's generator is a static pointer to a fixture member, so TearDown clears it before
    // that member is gone.
    VictoryDialog::random = &random;
  }
  void TearDown() override { VictoryDialog::random = nullptr; }

  // The level id doubles as the index into levels, so it must be 0 to 4. The replay flag and the
  // callback are set before the first frame runs, so the dialog starts with both in place.
  VictoryDialog& Open(int levelId, bool alreadyComplete = false) {
    dialog = VictoryDialog::Build(levels[levelId].get());
    EXPECT_NE(dialog, nullptr);
    dialog->SetLevelAlreadyComplete(alreadyComplete);
    dialog->SetOnNewGame([this] { ++continues; });
    world.StepFrames(1);
    return *dialog;
  }
  // The touch goes through the event system rather than straight to onClick, so a button that is
  // not ready can refuse it.
  void Tap(Engine::Button* button) {
    world.eventSystem().TapCenterOf(*button->gameObject());
    world.StepFrames(1);
  }
  int Coins() const { return GameData::Instance().CoinCount(); }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Testing::DialogBundles dialogs{world};
  Pcg32 random{11};
  Sight sight;
  std::vector<std::unique_ptr<Level>> levels;
  VictoryDialog* dialog = nullptr;
  int continues = 0;
};

struct SightCase {
  int levelId;
  const char* before;
  const char* after;
  int coinsPaid;
};

class SightProgress : public Victory, public ::testing::WithParamInterface<SightCase> {};

// The bar moves by the won level; only the sight's last level pays and unlocks.
TEST_P(SightProgress, FillsByOneLevelAndPaysOnlyForTheLast) {
  const SightCase c = GetParam();
  VictoryDialog& victory = Open(c.levelId);
  EXPECT_EQ(victory.ProgressText(), c.before);
  world.StepSeconds(3.0f);
  EXPECT_EQ(victory.ProgressText(), c.before) << "the bar fills after the buttons";
  // 1.6 s more makes 4.6 s since opening, by which time the bar has moved and the coins are
  // booked.
  world.StepSeconds(1.6f);
  EXPECT_EQ(victory.ProgressText(), c.after);
  EXPECT_EQ(Coins(), 300 + c.coinsPaid);
  EXPECT_EQ(victory.SightUnlocked(), c.coinsPaid > 0);
}

// Ids start at 0, so level 2 has two levels before it and goes from "2/5" to "3/5". Level 4 fills
// the sight and takes the coins from 300 to 400.
INSTANTIATE_TEST_SUITE_P(Levels, SightProgress,
                         ::testing::Values(SightCase{2, "2/5", "3/5", 0},
                                           SightCase{0, "0/5", "1/5", 0},
                                           SightCase{4, "4/5", "5/5", 100}));

class Replay : public Victory, public ::testing::WithParamInterface<int> {};

// However the draw falls, a replay adds 40 to 49 and never pays the sight's coins.
TEST_P(Replay, HidesTheBarPaysNothingAndStillAddsFortyToFortyNine) {
  // The dialog's static pointer already aims at this object, so assigning a new seed into it is
  // enough.
  random = Pcg32(static_cast<uint64_t>(GetParam()));
  // Level 4 would pay 100 on a first win, so unchanged coins show that the replay flag holds the
  // payment back.
  VictoryDialog& victory = Open(4, true);
  world.StepSeconds(5.0f);
  EXPECT_FALSE(FindDescendant(*victory.gameObject(), "progressSlider")->activeSelf());
  EXPECT_EQ(victory.ProgressText(), "");
  EXPECT_EQ(Coins(), 300);
  const int added = GameData::Instance().Intelligence() - 1000;
  EXPECT_GE(added, 40);
  EXPECT_LE(added, 49);
  EXPECT_EQ(added, victory.AddedIntelligence());
  EXPECT_EQ(victory.intelligence->intelligenceTxt->text(), std::to_string(1000 + added));
}

// The end of Range is exclusive: the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, Replay, ::testing::Range(1, 13));

TEST_F(Victory, TheCountGrowsStepByStepWhileTheLabelFollows) {
  VictoryDialog& victory = Open(1);
  // 1.8 s falls inside the count, so the stored value must lie strictly between the start and the
  // final sum, with the label equal to it.
  world.StepSeconds(1.8f);
  const int midway = GameData::Instance().Intelligence();
  EXPECT_GT(midway, 1000);
  EXPECT_LT(midway, 1000 + victory.AddedIntelligence());
  EXPECT_EQ(victory.intelligence->intelligenceTxt->text(), std::to_string(midway));
}

TEST_F(Victory, ContinueWorksOnlyOnceItIsUpAndOnlyOnce) {
  VictoryDialog& victory = Open(1);
  Tap(victory.nextLevelBtn);
  EXPECT_EQ(continues, 0) << "a tap before the buttons are up";
  world.StepSeconds(3.3f);
  ASSERT_TRUE(victory.ButtonsShown());
  // The second tap arrives after the choice is made and must not call back again, hence a count of
  // 1.
  Tap(victory.nextLevelBtn);
  Tap(victory.nextLevelBtn);
  EXPECT_EQ(continues, 1);
  EXPECT_TRUE(victory.Chosen());
}

TEST_F(Victory, BeforeTheFifthLevelIsDoneNoVideoIsOfferedAndContinueSitsCentred) {
  // Neither the completed level 4 nor the ad client that RewardedVideo sets up is present here.
  VictoryDialog& victory = Open(2);
  EXPECT_FALSE(victory.RewardOffered());
  EXPECT_EQ(victory.nextLevelBtn->rectTransform().anchoredPosition().x, 0.0f);
}

TEST_F(Victory, DismissingFadesTheDialogOut) {
  VictoryDialog& victory = Open(1);
  // A weak reference tells whether the object still exists without keeping it alive; victory
  // itself must not be touched once the fade has ended.
  Engine::WeakRef<Engine::GameObject> root(victory.gameObject());
  victory.DismissWithFade();
  world.StepSeconds(0.3f);
  EXPECT_TRUE(root.IsAlive());
  EXPECT_LT(victory.dialogCanvasGroup->alpha, 1.0f);
  world.StepSeconds(0.4f);
  // The fade has had 0.7 s by now; the extra frames leave time for the object to be removed.
  world.StepFrames(2);
  EXPECT_FALSE(root.IsAlive());
}

// The whole panel shows on a short screen; on a tall one it keeps its size.
TEST_F(Victory, ThePanelFitsAShortScreen) {
  const std::pair<Engine::Vector2, bool> screens[] = {{{1080, 1920}, false}, {{1920, 1080}, true}};
  for (const auto& [size, shrinks] : screens) {
    SCOPED_TRACE(size.y);
    world.SetScreenSize(size);
    // Setup gave the layer a fixed size, so it has to be changed along with the screen.
    dialogs.host->gameObject()->rectTransform().SetSizeDelta(size);
    world.StepFrames(1);
    VictoryDialog& victory = Open(1);
    world.StepFrames(1);
    const float scale = victory.panelRtf->localScale().y;
    EXPECT_EQ(scale < 1.0f, shrinks);
    // The scaled panel plus a margin above and below must fit the screen height, with half a unit
    // for rounding.
    EXPECT_LE(victory.panelRtf->rect().height * scale + 2 * VictoryDialog::panel_margin,
              size.y + 0.5f);
    // Clearing the dialog and offering the bundle again lets the next round open as the first one
    // did.
    victory.DestroyDialog();
    world.StepFrames(2);
    ASSERT_TRUE(dialogs.Offer(VictoryDialog::bundle_name, VictoryLayout()));
  }
  world.SetScreenSize({1080, 1920});
}

// The fifth level done and a video ready at the ad client, which the test answers.
class RewardedVideo : public Victory {
 protected:
  void SetUp() override {
    Victory::SetUp();
    // Ids count from 0, so the key ending in 4 marks the fifth level as done.
    Zara::Dev::PersistenceData::SetBool(
        std::string(LevelManager::KEY_LEVEL_COMPLETE_STATUS_PREFIX) + "4", true);
    ads.rewardedLoaded = true;
    // Tasks meant for the main loop run on the spot, so a callback fired by a test takes effect
    // within that call.
    AdStrategy::Instance().runOnMainLoop = [](std::function<void()> task) { task(); };
    AdStrategy::Instance().SetConfigClient(&ads);
  }
  void TearDown() override {
    // AdStrategy outlives the fixture, so it must let go of the client before the fixture's member
    // is destroyed.
    AdStrategy::Instance().SetConfigClient(nullptr);
    AdStrategy::Instance().runOnMainLoop = nullptr;
    Victory::TearDown();
  }
  // Opens the dialog of level 1, waits for its buttons and takes the video.
  VictoryDialog& TakeTheVideo() {
    VictoryDialog& victory = Open(1);
    victory.SetOnRewardBtnClick([this] { ++videosTaken; });
    world.StepSeconds(3.3f);
    EXPECT_TRUE(victory.RewardOffered());
    Tap(victory.rewardBtn);
    return victory;
  }
  // The reward is reported before the close; a close without it stands for a video left early.
  void CloseVideo(bool rewarded) {
    if (rewarded) ads.listener.onRewardedFinishedWithReward();
    ads.listener.onRewardedClosed();
  }

  ServicesTest::FakeAdClient ads;
  int videosTaken = 0;
};

TEST_F(RewardedVideo, WatchedToTheEndPaysAHundredAtOnceAndLeadsOnOnceTheCoinsLand) {
  VictoryDialog& victory = TakeTheVideo();
  EXPECT_EQ(videosTaken, 1);
  EXPECT_FALSE(victory.nextLevelBtn->interactable());
  CloseVideo(true);
  world.StepFrames(1);
  // The 100 coins are booked before they fly: GameData says 400 while the label still says 300,
  // and the way on waits for the landing.
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(victory.coinCountView->coinTxt->text(), "300") << "the label waits for the coins";
  EXPECT_EQ(continues, 0);
  world.StepSeconds(1.2f);
  EXPECT_EQ(victory.coinCountView->coinTxt->text(), "400");
  EXPECT_EQ(continues, 1);
}

TEST_F(RewardedVideo, ClosedEarlyPaysNothingAndLeadsOnAtOnce) {
  TakeTheVideo();
  CloseVideo(false);
  world.StepFrames(1);
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(continues, 1);
}

// The player leaves while the coins fly: the coins stay, the way on goes with the dialog.
TEST_F(RewardedVideo, ADialogGoneMidFlightKeepsTheCoins) {
  VictoryDialog& victory = TakeTheVideo();
  CloseVideo(true);
  world.StepSeconds(0.3f);
  victory.DestroyDialog();
  // Long enough for the flight to have ended, so a callback that outlived the dialog would show up
  // in continues.
  world.StepSeconds(1.5f);
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(continues, 0);
}

TEST_F(RewardedVideo, NoVideoReadyAtTheTapShowsTheToastAndKeepsTheButtons) {
  std::vector<std::string> toasts;
  // The static callback captures the local toasts by reference, so it is cleared before the test
  // returns.
  VictoryDialog::showToast = [&](const std::string& text) { toasts.push_back(text); };
  VictoryDialog& victory = Open(1);
  world.StepSeconds(3.3f);
  // The video goes missing after the buttons are up, so its absence is met at the tap and not when
  // the offer is made.
  ads.rewardedLoaded = false;
  Tap(victory.rewardBtn);
  VictoryDialog::showToast = nullptr;
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_EQ(videosTaken, 0);
  EXPECT_TRUE(victory.nextLevelBtn->interactable());
  EXPECT_FALSE(victory.Chosen());
}

}  // namespace
}  // namespace Dev::Klondike::UI
