/*
 * Checks the play screen's tool bar in two setups: a full PlayScene showing an ordered deal, and a
 * bare layout whose GameUI is added and bound by hand. The first covers the badges, the left-hand
 * order and the greyed undo; the second covers the room kept above a banner and the fit of the
 * tools in a side panel. Tests change GameData, the game or the layout, step the world where the
 * screen needs time to follow, then read the live objects. GameData is shared between tests, so
 * the fixture resets the left-hand flag before and after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "GameData.h"
#include "GameEvents.h"
#include "GameUI.h"
#include "KlondikeGame.h"
#include "MemoryPreferenceStore.h"
#include "Pcg32.h"
#include "PlayLayout.h"
#include "PlayScene.h"
#include "ToolBarEntry.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

// The play screen over a canvas with an ordered deal shown at once.
class ToolBar : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCard::ClearAnimationStatus();
    GameData::Instance().SetLeftHand(false);
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* screen = world.CreateObject("PlayScene", canvas);
    screen->rectTransform().SetAnchorMin({0, 0});
    screen->rectTransform().SetAnchorMax({1, 1});
    world.StepFrames(1);
    play = screen->AddComponent<PlayScene>();
    play->klondikeGame = &game;
    play->random = &random;
    game.draw = 1;
    // Ids 1 to 52 in order, one per card, so the deal and its stock top are the same on each run.
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
    play->BuildContent(Testing::LoadPlayLayout(world, *screen), true, false);
    play->DisplayGame();
    world.StepFrames(1);
  }
  void TearDown() override {
    GameCard::ClearAnimationStatus();
    GameData::Instance().SetLeftHand(false);
  }
  // The index is a row of ToolBarEntries: toolItems runs parallel to that table, which the badge
  // test relies on.
  UI::OpBarItem& Item(std::size_t i) const { return *play->gameUI->toolItems[i]; }
  // The x is relative to the button's own parent, so results compare between buttons laid out in
  // the same bar. The name must exist in the layout, as the result is dereferenced unchecked.
  float X(const char* name) const {
    return UI::FindDescendant(*play->gameObject(), name)->rectTransform().localPosition().x;
  }

  // Declared first, so the store is attached before the world and the scene are built and goes
  // after them.
  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  KlondikeGame game;
  Pcg32 random{5};
  PlayScene* play = nullptr;
};

struct BadgeCase {
  int count;
  bool countBadge, priceBadge;
};

class ToolBadges : public ToolBar, public ::testing::WithParamInterface<BadgeCase> {};

// Every tool of the table: its uses while any is left, its price once none is.
TEST_P(ToolBadges, TheCountWhileUsesAreLeftThePriceOnceNone) {
  const BadgeCase c = GetParam();
  for (std::size_t i = 0; i < ToolBarEntries().size(); ++i) {
    // An entry carries pointers to members: setCount is called on GameData here, and button is
    // read from the PlayScene below, where it must be the very button the item holds.
    const ToolBarEntry& entry = ToolBarEntries()[i];
    (GameData::Instance().*entry.setCount)(c.count);
    world.StepFrames(1);
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Item(i).countBadge->activeSelf(), c.countBadge);
    EXPECT_EQ(Item(i).priceBadge->activeSelf(), c.priceBadge);
    // Both labels are checked even while their badge is hidden: with a count of 0 the hidden count
    // still reads "0".
    EXPECT_EQ(Item(i).countTxt->text(), std::to_string(c.count));
    EXPECT_EQ(Item(i).priceTxt->text(), std::to_string(entry.price));
    EXPECT_EQ(play->*entry.button, Item(i).button);
  }
}

// 0 and 1 lie on either side of the switch between price and count; 12 adds a label of two digits.
INSTANTIATE_TEST_SUITE_P(Counts, ToolBadges,
                         ::testing::Values(BadgeCase{0, false, true}, BadgeCase{1, true, false},
                                           BadgeCase{12, true, false}));

TEST_F(ToolBar, TheLeftHandMirrorsTheOrderOfTheBar) {
  const std::vector<const char*> order{"magicBtn", "shuffleBtn", "hintBtn", "undoBtn"};
  std::vector<float> right;
  for (const char* name : order) right.push_back(X(name));
  EXPECT_TRUE(std::is_sorted(right.begin(), right.end()));
  GameData::Instance().SetLeftHand(true);
  // The flag is stored before the event goes out, so a listener that reads it finds the new hand.
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(Zara::Dev::Framework::LeftHandEvt{});
  world.StepFrames(1);
  // Place i must take the old x of place 3 - i: the magic button moves to where the undo stood,
  // the shuffle to where the hint stood.
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_NEAR(X(order[i]), right[order.size() - 1 - i], 0.01f) << order[i];
}

// Nothing to take back: the undo is refused and looks it; a move brings it back.
TEST_F(ToolBar, AnUndoThatCannotBeUsedIsGreyedUntilThereIsAMove) {
  UI::OpBarItem& undo = Item(ToolBarIndexOf(InsufficientCoinType::Undo));
  world.StepFrames(1);
  EXPECT_FALSE(undo.button->interactable());
  EXPECT_EQ(undo.iconImg->color(), UI::OpBarItem::disabled_colour);
  // Tapping the stock's top card makes the first move of the deal, which gives the undo something
  // to take back.
  world.eventSystem().TapCenterOf(
      *play->playGameScene->GetGameCard(game.StockTop()->id)->gameObject());
  world.StepSeconds(0.6f);
  EXPECT_TRUE(undo.button->interactable());
  EXPECT_EQ(undo.iconImg->color(), UI::OpBarItem::enabled_colour);
}

struct BannerCase {
  bool portrait;
  float raisedBefore;  // where the bar already stands above the bottom
  float banner;
  float raisedAfter;
};

class BannerRoom : public ::testing::TestWithParam<BannerCase> {
 protected:
  Engine::World world{{.fixedStep = true}};
};

// The tool bar keeps at least 10 units above the banner, along the bottom or up the side;
// a bar that stands higher already stays.
TEST_P(BannerRoom, TheBarNeverSitsLowerThanTenAboveTheBanner) {
  const BannerCase c = GetParam();
  Engine::GameObject* screen = world.CreateObject("PlayScene");
  Engine::GameObject& layout = Testing::LoadPlayLayout(world, *screen, c.portrait);
  auto* ui = UI::FindDescendant(layout, "gameUI")->AddComponent<UI::GameUI>();
  ui->Bind();
  ASSERT_EQ(ui->BarSpansWidth(), c.portrait);
  // The upright layout moves the bar as a whole, so its anchored y tells its height; the landscape
  // bar is measured by its lower edge, offsetMin.y.
  auto raised = [&] {
    return c.portrait ? ui->opBar->anchoredPosition().y : ui->opBar->offsetMin().y;
  };
  if (c.portrait) {
    ui->opBar->SetAnchoredPosition({0, c.raisedBefore});
  } else {
    ui->opBar->SetOffsetMin({ui->opBar->offsetMin().x, c.raisedBefore});
  }
  ui->UpdateBottomImmediately(c.banner);
  EXPECT_EQ(raised(), c.raisedAfter);
}

// A banner of 150 asks for 150 + 10 = 160: a bar at 0 rises to it, one at 300 stays. Without a
// banner the 10 units still apply.
INSTANTIATE_TEST_SUITE_P(Bars, BannerRoom,
                         ::testing::Values(BannerCase{true, 0, 150, 160},
                                           BannerCase{true, 300, 150, 300},
                                           BannerCase{true, 0, 0, 10},
                                           BannerCase{false, 0, 150, 160},
                                           BannerCase{false, 300, 150, 300}));

// Up the side of a low landscape window over a banner the tools shrink alike and stay inside
// their panel, under the top bar; a tall one leaves them at their size.
TEST(ToolColumn, ToolsStayInsideTheirPanelWhateverItsHeight) {
  for (const float height : {1080.0f, 600.0f, 2000.0f}) {
    SCOPED_TRACE(height);
    // A fresh world per height, so no scale or offset carries over from the round before.
    Engine::World world{{.fixedStep = true}};
    Engine::GameObject* screen = world.CreateObject("PlayScene");
    screen->rectTransform().SetSizeDelta({1920, height});
    Engine::GameObject& layout = Testing::LoadPlayLayout(world, *screen, false);
    auto* ui = UI::FindDescendant(layout, "gameUI")->AddComponent<UI::GameUI>();
    ui->Bind();
    ui->UpdateBottomImmediately(270);
    world.StepFrames(1);
    const auto bar = ui->opBar->GetWorldCorners();
    for (const UI::OpBarItem* item : ui->toolItems) {
      ASSERT_NE(item, nullptr);
      // Corner 0 of the bar gives its lower edge and corner 2 its upper one. Half a unit of slack
      // absorbs float rounding.
      for (const Engine::Vector2 corner : item->rectTransform().GetWorldCorners()) {
        EXPECT_GE(corner.y, bar[0].y - 0.5f) << item->gameObject()->name();
        EXPECT_LE(corner.y, bar[2].y + 0.5f) << item->gameObject()->name();
      }
      // Comparing two truths checks both directions: at 600 and 1080 the scale must differ from 1,
      // at 2000 it must be exactly 1.
      EXPECT_EQ(item->rectTransform().localScale().x == 1.0f, height > 1500)
          << "shrunk only when short of room";
    }
  }
}

}  // namespace
}  // namespace Dev::Klondike
