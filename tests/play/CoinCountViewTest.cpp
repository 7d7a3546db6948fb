/*
 * Flies reward coins from a start place to a counter's icon and checks the label, the copies in
 * flight, the sound and the completion call over time. The view only animates: the fixture's
 * callback adds the coins to GameData when the flight ends, as a dialog would. The tests step the
 * world by fixed amounts, so each check falls at a known moment of the flight.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CoinCountView.h"
#include "GameData.h"
#include "MemoryPreferenceStore.h"
#include "PlayerCounters.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {
namespace {

struct Flight {
  int coins, flying;
};

class FlyingCoins : public ::testing::TestWithParam<Flight> {};

// The count is coins / 10 held between 1 and 5: 19 gives 1, 30 gives 3, and 5000 stops at 5.
TEST_P(FlyingCoins, OneCoinPerTenAtLeastOneAtMostFive) {
  EXPECT_EQ(CoinCountView::FlyingCoinCount(GetParam().coins), GetParam().flying);
}

INSTANTIATE_TEST_SUITE_P(Amounts, FlyingCoins,
                         ::testing::Values(Flight{0, 1}, Flight{5, 1}, Flight{19, 1}, Flight{30, 3},
                                           Flight{100, 5}, Flight{5000, 5}));

// A counter in the upper right of the screen and a place low on the left the coins start.
class CoinFlight : public ::testing::Test {
 protected:
  // The icon, label and sound hook are handed to the view before the first frame runs, and the
  // balance of 120 is stored before the view exists, so the first label can be compared with a
  // known number.
  void SetUp() override {
    GameData::Instance().SetCoinCount(120);
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* counter = world.CreateObject("CoinCountView", canvas);
    counter->rectTransform().SetSizeDelta({300, 100});
    counter->rectTransform().SetAnchoredPosition({300, 800});
    Engine::GameObject* icon = world.CreateObject("CoinIcon", counter);
    icon->rectTransform().SetSizeDelta({80, 80});
    icon->rectTransform().SetAnchoredPosition({-100, 0});
    icon->AddComponent<Engine::Image>();
    Engine::GameObject* label = world.CreateObject("CoinTxt", counter);
    start = &world.CreateObject("RewardCoin", canvas)->rectTransform();
    start->SetSizeDelta({140, 140});
    start->SetAnchoredPosition({-200, -500});
    view = counter->AddComponent<CoinCountView>();
    view->coinIcon = &icon->rectTransform();
    view->coinTxt = label->AddComponent<Engine::Text>();
    view->playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    world.StepFrames(1);
  }
  // std::stoi throws on text that does not begin with a number, so an empty label fails the test
  // instead of reading as zero.
  int Label() const { return std::stoi(view->coinTxt->text()); }
  // Flies the coins, the caller paying them when the flight ends, as the dialogs do.
  void Fly(int coins) {
    view->StartAddCoinAnim(*start, coins, [this, coins] {
      ++completions;
      PlayerCounters::AddCoins(coins);
    });
  }

  // Members are destroyed in reverse order, so the store, declared first, outlives the world and
  // the views in it.
  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Engine::RectTransform* start = nullptr;
  CoinCountView* view = nullptr;
  std::vector<std::string> sounds;
  int completions = 0;
};

TEST_F(CoinFlight, ShowsTheBalanceAndFollowsItsChanges) {
  EXPECT_EQ(Label(), 120);
  GameData::Instance().SetCoinCount(70);
  EXPECT_EQ(Label(), 70);
}

TEST_F(CoinFlight, FiveCoinsLeaveApartTheCountTicksAsTheyLandAndEndsOnTheStoredCoins) {
  Fly(100);
  world.StepFrames(1);
  EXPECT_EQ(view->FlyingCoins(), 5);
  world.StepSeconds(0.7f);
  EXPECT_EQ(Label(), 120) << "nothing counts before the first coin lands";
  EXPECT_EQ(GameData::Instance().CoinCount(), 120) << "the flight itself pays nothing";
  // About 0.82 seconds in, some of the five coins have landed and others have not, so the label
  // must lie strictly between 120 and 220.
  world.StepSeconds(0.12f);
  EXPECT_GT(Label(), 120);
  EXPECT_LT(Label(), 220);
  EXPECT_LT(view->FlyingCoins(), 5);
  world.StepSeconds(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(GameData::Instance().CoinCount(), 220);
  EXPECT_EQ(Label(), 220);
  EXPECT_EQ(view->FlyingCoins(), 0);
  EXPECT_FALSE(view->IsAddingCoins());
  EXPECT_EQ(sounds, std::vector<std::string>{"coin_collect"});
  world.StepFrames(2);
  // The two children left are the icon and the label made in SetUp.
  EXPECT_EQ(view->gameObject()->childCount(), 2u) << "every flying copy is gone";
}

TEST_F(CoinFlight, AFewCoinsFlyAsOneAndCountUpInNoTimeOnLanding) {
  Fly(5);
  world.StepFrames(1);
  EXPECT_EQ(view->FlyingCoins(), 1);
  world.StepSeconds(0.7f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Label(), 120);
  // A single coin lands between 0.7 and about 0.77 seconds, and the payment and the final label
  // come with it.
  world.StepSeconds(0.07f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Label(), 125);
}

TEST_F(CoinFlight, ACoinLandsOnTheIconAtTheIconsSize) {
  Fly(10);
  // Children 0 and 1 are the icon and the label, so index 2 is the one flying copy.
  Engine::GameObject* coin = view->gameObject()->GetChild(2);
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->rectTransform().position().x, start->position().x, 1.0f);
  EXPECT_NEAR(coin->rectTransform().position().y, start->position().y, 1.0f);
  // This stops just short of the landing, while the copy still exists; hence the tolerance of 8
  // units. The width has shrunk from the start's 140 almost to the icon's 80.
  world.StepSeconds(0.74f);
  EXPECT_NEAR(coin->rectTransform().position().x, view->coinIcon->position().x, 8.0f);
  EXPECT_NEAR(coin->rectTransform().position().y, view->coinIcon->position().y, 8.0f);
  EXPECT_NEAR(coin->rectTransform().sizeDelta().x, 80.0f, 2.0f);
}

TEST_F(CoinFlight, TheCountUpStopsAtTheLargestBalance) {
  // INT_MAX - 10 plus 100 does not fit an int, so both the payment and the label's count must stop
  // at INT_MAX.
  GameData::Instance().SetCoinCount(INT_MAX - 10);
  Fly(100);
  world.StepSeconds(1.2f);
  EXPECT_EQ(GameData::Instance().CoinCount(), INT_MAX);
  EXPECT_EQ(Label(), INT_MAX);
}

}  // namespace
}  // namespace Dev::Klondike::UI
