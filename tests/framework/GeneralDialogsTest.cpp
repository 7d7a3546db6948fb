// The general dialogs and the two-state toggle: the settings switches shown without
// announcing anything and stored and announced when the player flips them, a toggle set to
// its own state calls nobody, a group keeps one on, the pause dialog opens the settings over
// itself, the message dialog confirms after it is gone, the rewarded video's types and its
// path without a ready video.
#include <gtest/gtest.h>

#include <limits>

#include "DialogBundles.h"
#include "GameData.h"
#include "GameEvents.h"
#include "GameToggle.h"
#include "MemoryPreferenceStore.h"
#include "MessageDialog.h"
#include "PauseDialog.h"
#include "RewardVideoDialog.h"
#include "SettingDialog.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {
namespace {

using Testing::ButtonJson;
using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::LeftHandEvt;
using Zara::Dev::Framework::Listener;
using Zara::Dev::Framework::SoundEffectEvt;

// The children are raw JSON objects that the caller joins with commas; nothing is escaped or
// checked here.
std::string Layout(const std::string& children) {
  return R"({"format":1,"root":{"name":"Template","children":[)" + children + "]}}";
}

// Registers its own address on the bus and takes it back in the destructor, so an instance must
// stay where it was built. It hears only what is sent during its lifetime.
class Announcements {
 public:
  Announcements() {
    EventBusEx::Instance().AddListener(Listener<SoundEffectEvt>(this, &Announcements::OnSound));
    EventBusEx::Instance().AddListener(Listener<LeftHandEvt>(this, &Announcements::OnHand));
  }
  ~Announcements() {
    EventBusEx::Instance().RemoveListener(Listener<SoundEffectEvt>(this, &Announcements::OnSound));
    EventBusEx::Instance().RemoveListener(Listener<LeftHandEvt>(this, &Announcements::OnHand));
  }
  void OnSound(const SoundEffectEvt&) { ++sound; }
  void OnHand(const LeftHandEvt&) { ++hand; }
  int sound = 0;
  int hand = 0;
};

class Dialogs : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT returns from the function it stands in, which a constructor does
  // not allow.
  Dialogs() {
    const std::string settings = Layout(
        ButtonJson("soundToggle") + "," + ButtonJson("leftHandToggle") + "," +
        ButtonJson("languageBtn") + "," + ButtonJson("ruleBtn") + "," + ButtonJson("contactBtn") +
        "," + ButtonJson("rateBtn") + "," + ButtonJson("privacyBtn"));
    EXPECT_TRUE(dialogs.Offer(SettingDialog::bundle_name, settings));
    EXPECT_TRUE(dialogs.Offer(PauseDialog::bundle_name,
                              Layout(ButtonJson("continueBtn") + "," + ButtonJson("settingBtn"))));
    EXPECT_TRUE(dialogs.Offer(MessageDialog::bundle_name,
                              Layout(R"({"name":"messageTxt","components":[{"type":"Text"}]},)" +
                                     ButtonJson("confirmBtn"))));
    EXPECT_TRUE(dialogs.Offer(RewardVideoDialog::bundle_name, rewardLayout));
  }
  // Invokes the handler directly, with no pointer position involved. A null button fails the check
  // and returns from this helper only, so the calling test carries on.
  static void Click(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }

  const std::string rewardLayout =
      Layout(R"({"name":"rewardBtn","components":[{"type":"Image"},{"type":"Button"}],)"
             R"("children":[{"name":"Label","components":[{"type":"Text"}]}]})");
  // The order matters: dialogs is built on world, and members are destroyed in reverse, so the
  // dialog set-up goes first, then the world, then the store.
  Zara::Dev::Testing::AttachedStore attached;
  Engine::World world{{.fixedStep = true}};
  Testing::DialogBundles dialogs{world};
};

TEST_F(Dialogs, SettingsShowTheStoredSwitchesQuietlyAndAnnounceThePlayersChanges) {
  // Written before the listener exists, so this write is not counted. The default is true, so a
  // switch shown as off proves the stored value was read.
  GameData::Instance().SetSoundEffect(false);
  Announcements heard;
  SettingDialog* settings = SettingDialog::Build();
  ASSERT_NE(settings, nullptr);
  world.StepFrames(1);
  ASSERT_NE(settings->soundToggle, nullptr);
  EXPECT_FALSE(settings->soundToggle->check);
  EXPECT_FALSE(settings->leftHandToggle->check);
  EXPECT_EQ(heard.sound + heard.hand, 0);

  // The click flips the switch from off to on, and the test then finds the new value stored and
  // one announcement made.
  Click(settings->soundToggle->gameObject()->GetComponent<Engine::Button>());
  EXPECT_TRUE(GameData::Instance().SoundEffect());
  EXPECT_EQ(heard.sound, 1);
  Click(settings->leftHandToggle->gameObject()->GetComponent<Engine::Button>());
  EXPECT_TRUE(GameData::Instance().LeftHand());
  EXPECT_EQ(heard.hand, 1);
}

TEST_F(Dialogs, TheSettingsButtonsOpenTheirAddressesAndTheLanguageDialog) {
  std::vector<std::string> opened;
  int languages = 0;
  // These hooks are static and capture locals of this test by reference, which is why both are
  // cleared at the end.
  SettingDialog::openAddress = [&](const std::string& url) { opened.push_back(url); };
  SettingDialog::openLanguageDialog = [&] { ++languages; };
  SettingDialog::supportAddress = "help@example.org";
  SettingDialog::rateAddress = "https://example.org/rate";
  SettingDialog::privacyAddress = "";
  SettingDialog* settings = SettingDialog::Build();
  ASSERT_NE(settings, nullptr);
  Click(settings->contactBtn);
  Click(settings->rateBtn);
  Click(settings->privacyBtn);  // no address set: nothing opens
  Click(settings->languageBtn);
  // The support address gains a mailto: prefix, while the rating address is passed on as it is.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"mailto:help@example.org", "https://example.org/rate"}));
  EXPECT_EQ(languages, 1);
  SettingDialog::openAddress = nullptr;
  SettingDialog::openLanguageDialog = nullptr;
}

TEST_F(Dialogs, AToggleSetToItsOwnStateCallsNobodyAndAGroupTurnsTheOthersOff) {
  Engine::GameObject* root = world.CreateObject("Toggles");
  std::vector<GameToggle*> toggles;
  GameToggleGroup group;
  std::vector<std::string> calls;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* object = world.CreateObject("toggle", root);
    object->AddComponent<Engine::Button>();
    GameToggle* toggle = GameToggle::AddTo(object);
    // The index is captured by value since it changes with the loop; the list is captured by
    // reference so that all three toggles write to the same one.
    toggle->onToggle = [&calls, i](bool on, bool fromUser) {
      calls.push_back(std::to_string(i) + (on ? " on" : " off") +
                      (fromUser ? " by the player" : ""));
    };
    group.AddToggle(toggle);
    // Adding the same toggle again has no effect: three toggles added twice make a group of three.
    group.AddToggle(toggle);
    toggles.push_back(toggle);
  }
  EXPECT_EQ(group.GetToggles().size(), 3u);
  toggles[0]->SetCheck(true, false);
  // The state is already on, so the callback is not run a second time and the list holds a single
  // entry.
  toggles[0]->SetCheck(true, false);
  EXPECT_EQ(calls, std::vector<std::string>{"0 on"});
  calls.clear();
  Click(toggles[2]->gameObject()->GetComponent<Engine::Button>());
  // Toggle 2 is already on from the click and is not reported again. Toggle 0 is turned off and
  // reported, while toggle 1 was off already and stays silent.
  group.SetCheckToggle(toggles[2], true);
  EXPECT_EQ(calls, (std::vector<std::string>{"2 on by the player", "0 off by the player"}));
  EXPECT_FALSE(toggles[0]->check);
  EXPECT_TRUE(toggles[2]->check);
  EXPECT_EQ(GameToggle::AddTo(root), nullptr);  // no button there
}

TEST_F(Dialogs, PauseOpensTheSettingsOverItselfAndContinueClosesIt) {
  PauseDialog* pause = PauseDialog::Build();
  ASSERT_NE(pause, nullptr);
  // The pause dialog stays open underneath. Both dialogs dim, so the count is 2, and one back
  // press closes only the settings.
  Click(pause->settingBtn);
  EXPECT_EQ(dialogs.manager->DialogNames(),
            (std::vector<std::string>{"pausedialog", "settingdialog"}));
  EXPECT_EQ(dialogs.manager->GetDialogCount(), 2);
  dialogs.manager->OnBackPressed();
  world.StepFrames(2);
  EXPECT_EQ(dialogs.manager->DialogNames(), std::vector<std::string>{"pausedialog"});
  Click(pause->continueBtn);
  world.StepFrames(2);
  EXPECT_TRUE(dialogs.manager->DialogNames().empty());
}

TEST_F(Dialogs, TheMessageIsConfirmedOnceTheDialogIsGone) {
  MessageDialog* message = MessageDialog::Build();
  ASSERT_NE(message, nullptr);
  message->SetMessage("Set this picture as your wallpaper?");
  EXPECT_EQ(message->messageTxt->text(), "Set this picture as your wallpaper?");
  bool gone = false;
  // The list is read at the moment of confirming, so gone is true only if the dialog had been
  // removed before onConfirm ran.
  message->onConfirm = [&] { gone = dialogs.manager->DialogNames().empty(); };
  Click(message->confirmBtn);
  world.StepFrames(2);
  EXPECT_TRUE(gone);
}

TEST_F(Dialogs, RewardedVideoTypesAndTheToastWhenNoVideoIsReady) {
  using T = InsufficientCoinType;
  // The enum's own numbers and the video types are different scales: Undo gives 5, yet the raw
  // value 5 gives 0. Values outside the enum fall back to 0 as None does.
  EXPECT_EQ(RewardVideoDialog::Trans(T::Magic), 2);
  EXPECT_EQ(RewardVideoDialog::Trans(T::Undo), 5);
  EXPECT_EQ(RewardVideoDialog::Trans(T::None), 0);
  EXPECT_EQ(RewardVideoDialog::Trans(static_cast<T>(5)), 0);
  EXPECT_EQ(RewardVideoDialog::Trans(static_cast<T>(-1)), 0);

  std::vector<std::string> toasts;
  RewardVideoDialog::showToast = [&](const std::string& text) { toasts.push_back(text); };
  RewardVideoDialog* offer = RewardVideoDialog::Build();
  ASSERT_NE(offer, nullptr);
  offer->insufficientCoinType = T::Hint;
  world.StepFrames(1);
  EXPECT_EQ(offer->rewardBtn->gameObject()->Find("Label")->GetComponent<Engine::Text>()->text(),
            "reward_video_dialog_btn");  // no table here: the key, which has no placeholder
  // No showRewardedVideo hook is set at this point, so the click ends in a toast and the dialog
  // closes. The toast text is the bare key, as no language table is set.
  Click(offer->rewardBtn);
  world.StepFrames(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"msg_reward_video_not_loaded"});
  EXPECT_TRUE(dialogs.manager->DialogNames().empty());

  int videoType = -1;
  // Reports the result inside the call, before returning that the video was shown, so the dialog
  // has to cope with a result that comes this early.
  RewardVideoDialog::showRewardedVideo = [&](int type, std::function<void(bool)> done) {
    videoType = type;
    done(true);
    return true;
  };
  ASSERT_TRUE(dialogs.Offer(RewardVideoDialog::bundle_name, rewardLayout));  // given back on close
  offer = RewardVideoDialog::Build();
  ASSERT_NE(offer, nullptr);
  offer->insufficientCoinType = T::Shuffle;
  Click(offer->rewardBtn);
  world.StepFrames(2);
  EXPECT_EQ(videoType, 3);
  // The fresh store starts at 0 coins, so the total equals one reward.
  EXPECT_EQ(GameData::Instance().CoinCount(), RewardVideoDialog::rewardCoinCount);
  RewardVideoDialog::showRewardedVideo = nullptr;
  RewardVideoDialog::showToast = nullptr;
}

// One run of the delayed-result test: the coins held before, whether the dialog is closed while
// the video runs, and the coins expected afterwards.
struct RewardCase {
  const char* what;
  int coinsBefore;
  bool closedDuringVideo;
  int coinsAfter;
};

// The video's result comes back later; the coins are paid whatever became of the dialog,
// and never past the largest count.
TEST_F(Dialogs, ARewardedVideoPaysOnceItEndsEvenAfterItsDialogIsGone) {
  const int most = std::numeric_limits<int>::max();
  // The reward is 50, as 20 becomes 70. Adding it to a count 10 below the largest int would
  // overflow, so the sum has to stop at the maximum.
  const RewardCase cases[] = {{"open", 20, false, 70},
                              {"closed first", 20, true, 70},
                              {"near the top", most - 10, false, most}};
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::Instance().SetCoinCount(c.coinsBefore);
    std::function<void(bool)> finish;
    RewardVideoDialog::showRewardedVideo = [&](int, std::function<void(bool)> done) {
      // Keeps the callback instead of calling it, which lets the test decide when the video ends.
      finish = std::move(done);
      return true;
    };
    // Closing the last dialog of a bundle gives the bundle back, so each round has to offer it
    // again.
    ASSERT_TRUE(dialogs.Offer(RewardVideoDialog::bundle_name, rewardLayout));
    RewardVideoDialog* offer = RewardVideoDialog::Build();
    ASSERT_NE(offer, nullptr);
    world.StepFrames(1);
    Click(offer->rewardBtn);
    ASSERT_TRUE(finish);
    if (c.closedDuringVideo) {
      // The dialog is gone before the result arrives, so paying the coins must not depend on the
      // dialog object still existing.
      offer->DestroyDialog();
      world.StepFrames(2);
    }
    finish(true);
    world.StepFrames(2);
    EXPECT_EQ(GameData::Instance().CoinCount(), c.coinsAfter);
    EXPECT_TRUE(dialogs.manager->DialogNames().empty());
  }
  // The hook refers to a local of the loop body that no longer exists, and being static it would
  // otherwise stay set for later tests.
  RewardVideoDialog::showRewardedVideo = nullptr;
}

}  // namespace
}  // namespace Dev::Klondike::UI
