/*
 * Plays the table the way a finger does and checks the board, the views and the reports sent to
 * the screen. A tap or drag changes the game at once; the card views then fly after it, so the
 * tests look at the board after a few frames and at positions after SettleTable. Screen stands in
 * for the play screen and keeps the history that Undo relies on. Other tests change the board
 * directly and then tell the table to catch up, with or without animation.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"

#include <string>
#include <vector>

#include "GameEvents.h"
#include "GameInProgress.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "PlayGameScene.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

namespace Events = Zara::Dev::Framework;

// Plays the part of the play screen: pushes forward lists onto the history as their
// animation begins, and writes down what the table reports.
class Screen : public IGameSceneEventHandler {
 public:
  explicit Screen(KlondikeGame& game) : game(game) {}
  void OnCardTransformAnimationBegin(const Operation& list, bool undo) override {
    ++begins;
    // An undo must not be pushed: it takes an operation off the history, and pushing it would give
    // the next Undo something new to reverse.
    if (!undo) game.PushCardTransforms(list);
  }
  // Called once per card that arrives: a draw of three raises the count by 3.
  void OnCardTransformAnimationComplete(const Operation&, bool) override { ++completions; }
  void OnUserOperate(bool correct) override { operations.push_back(correct); }
  void OnDealCardAnimationComplete() override { ++deals; }
  KlondikeGame& game;
  int begins = 0;
  int completions = 0;
  int deals = 0;
  std::vector<bool> operations;
};

// Ties a recording screen and a recording sound player to a table in a stepped world, so tests can
// compare what was reported with what is on the board.
class Table : public ::testing::Test, protected Testing::TestTable {
 protected:
  void SetUp() override {
    BuildTable(draw);
    table->gameSceneEventHandler = &screen;
    // The name arrives as a view, so it is copied into a string that can be read after the call.
    table->playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    world.StepFrames(1);
  }
  void TearDown() override { GameCard::ClearAnimationStatus(); }

  GameCard& Of(int id) { return *table->GetGameCard(id); }
  Engine::Vector3 At(int id) { return Of(id).rectTransform().localPosition(); }
  // The wanted place comes from where the game has the card now, so this holds only once the view
  // has caught up with the board.
  void ExpectInPlace(int id) {
    const Engine::Vector3 want = table->ComputePos(*game.GetCard(id));
    EXPECT_NEAR(At(id).x, want.x, 0.01) << id;
    EXPECT_NEAR(At(id).y, want.y, 0.01) << id;
  }

  // SetUp reads this, so a derived fixture has to change it before it calls Table::SetUp.
  int draw = 1;
  Screen screen{game};
  // The fixed seed makes the shuffle the same in each run.
  Pcg32 random{9};
  std::vector<std::string> sounds;
};

TEST_F(Table, ATapOnTheStockDrawsAndTheCardFliesToTheWaste) {
  world.eventSystem().TapCenterOf(*Of(29).gameObject());
  world.StepFrames(2);
  // After two frames the board already has the card on the waste, while its view is still turning
  // over in flight.
  EXPECT_EQ(game.WasteTop()->id, 29);
  EXPECT_EQ(screen.begins, 1);
  EXPECT_EQ(GameCard::flipping_to_waste_card_count(), 1);
  SettleTable();
  ExpectInPlace(29);
  EXPECT_EQ(screen.completions, 1);
  EXPECT_EQ(GameCard::flipping_to_waste_card_count(), 0);
  EXPECT_EQ(screen.operations, (std::vector<bool>{true}));
  EXPECT_EQ(game.opHistory.size(), 1U);
}

// The recycle waits for the last drawn card to reach the waste: stopping that flight
// halfway would leave the card between the piles.
TEST_F(Table, NoRecycleWhileTheLastDrawnCardStillFlies) {
  while (game.stock.Count() > 1) game.PushCardTransforms(game.Draw());
  // The draws above changed only the board, so the views are set to their places without
  // animation. Cards 29 to 51 are now in the waste and one card is left to draw.
  table->UpdateCardsLayout(game);
  const int last = game.StockTop()->id;
  world.eventSystem().TapCenterOf(*Of(last).gameObject());
  world.StepSeconds(TableTimings::flip_duration / 2);
  // The board alone would allow the recycle, since the stock is already empty; the refusal comes
  // from the card still in flight. Once it has landed, the same call succeeds and all 24 cards
  // return.
  EXPECT_FALSE(table->RecycleUseWaste());
  EXPECT_TRUE(game.stock.Empty());
  SettleTable();
  ExpectInPlace(last);
  EXPECT_TRUE(table->RecycleUseWaste());
  SettleTable();
  EXPECT_EQ(game.stock.Count(), 24);
  ExpectInPlace(last);
}

class DrawThreeTable : public Table {
 protected:
  void SetUp() override {
    draw = 3;
    Table::SetUp();
  }
};

TEST_F(DrawThreeTable, UndoingADrawOfThreeFliesThemBackWithTheTopFrontmost) {
  world.eventSystem().TapCenterOf(*Of(29).gameObject());
  world.StepFrames(2);
  SettleTable();
  EXPECT_EQ(screen.completions, 3);
  for (const int id : {29, 30, 31}) ExpectInPlace(id);
  table->Undo();
  world.StepFrames(1);
  // The cards are face-down on the board one frame after Undo, long before their views have flown
  // back.
  for (const int id : {29, 30, 31}) EXPECT_FALSE(game.GetCard(id)->faceUp);
  SettleTable();
  EXPECT_EQ(screen.completions, 6);
  EXPECT_EQ(game.StockTop()->id, 29);
  // Siblings are drawn in order, so the highest index among the stock's cards is the one in front.
  // Card 29 was drawn first and returns last, which makes it the top again.
  std::size_t frontmost = 0;
  for (const Card* card : game.stock)
    frontmost = std::max(frontmost, Of(card->id).gameObject()->GetSiblingIndex());
  EXPECT_EQ(Of(29).gameObject()->GetSiblingIndex(), frontmost);
  for (const int id : {29, 30, 31}) ExpectInPlace(id);
}

TEST_F(Table, ATapThatGoesNowhereShakesOnceAndIsRefused) {
  world.eventSystem().TapCenterOf(*Of(3).gameObject());  // the three of clubs fits nowhere
  world.StepFrames(2);
  EXPECT_EQ(screen.operations, (std::vector<bool>{false}));
  // The shake counts as one moving card, and the count must fall back to 0 when it ends.
  EXPECT_EQ(GameCard::moving_card_count(), 1);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "move_illegal"), sounds.end());
  SettleTable();
  EXPECT_EQ(GameCard::moving_card_count(), 0);
  ExpectInPlace(3);
}

TEST_F(Table, ATapSendsTheAceUpAndTheLandingIsAnnounced) {
  std::vector<int> landings;
  // The callback gets the foundation's index counted from 0, so the ace in the first foundation
  // reports 0.
  table->onFoundationLanding = [&](int i) { landings.push_back(i); };
  world.eventSystem().TapCenterOf(*Of(1).gameObject());
  world.StepFrames(2);
  SettleTable();
  EXPECT_TRUE(game.GetCard(1)->IsInFoundation());
  ExpectInPlace(1);
  EXPECT_EQ(landings, (std::vector<int>{0}));
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "card_collect"), sounds.end());
}

// A later operation may stop a card on its way (and send it on): its own operation still
// hears that its animation is over.
TEST_F(Table, AMoveStoppedOnItsWayStillEndsItsOperation) {
  world.eventSystem().TapCenterOf(*Of(1).gameObject());
  world.StepFrames(2);
  ASSERT_TRUE(Of(1).moveTween.IsPlaying());
  // Kill reports the completion within the call, before another frame runs. The second check after
  // SettleTable makes sure that the report does not come twice.
  Of(1).moveTween.Kill();
  EXPECT_EQ(screen.completions, 1);
  EXPECT_FALSE(Of(1).moveTween.IsActive());
  SettleTable();
  EXPECT_EQ(screen.completions, 1);
}

TEST_F(Table, ADraggedCardReleasedOverAFittingPileMovesThere) {
  // The ace of clubs dragged over the first foundation frame.
  const Engine::Vector2 from = Of(1).rectTransform().worldRect().Center();
  // The target is the frame of the pile, as an empty foundation has no card to aim at.
  const Engine::Vector2 to = table->foundationRtfs[0]->worldRect().Center();
  world.eventSystem().Drag(from, to, 6);
  world.StepFrames(10);
  SettleTable();
  EXPECT_TRUE(game.GetCard(1)->IsInFoundation());
  ExpectInPlace(1);
  EXPECT_EQ(screen.operations, (std::vector<bool>{true}));
}

TEST_F(Table, ACardDroppedExactlyOnItsPlaceStillFinishesItsOperation) {
  // A finger that lets go with the card exactly on its new place leaves nothing to fly.
  const Operation list = game.Tap(*game.GetCard(1));
  ASSERT_FALSE(list.empty());
  // Tap has already moved the ace on the board, so ComputePos gives its new place and the view is
  // put there by hand. With no distance to fly, begin and completion must both come within
  // AnimateToCurrentKlondikeGame.
  Of(1).SetPos(table->ComputePos(*game.GetCard(1)));
  table->AnimateToCurrentKlondikeGame(list, false);
  EXPECT_EQ(screen.begins, 1);
  EXPECT_EQ(screen.completions, 1);
  SettleTable();
  EXPECT_EQ(screen.completions, 1);
}

TEST_F(Table, ADropOnNothingReturnsTheCardWithTheIllegalSound) {
  const Engine::Vector2 from = Of(3).rectTransform().worldRect().Center();
  // The drop is refused in the same way as a tap that leads nowhere: one false report, the illegal
  // sound and the card back in its place.
  world.eventSystem().Drag(from, {from.x + 10, from.y - 700}, 6);
  world.StepFrames(10);
  SettleTable();
  ExpectInPlace(3);
  EXPECT_EQ(screen.operations, (std::vector<bool>{false}));
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "move_illegal"), sounds.end());
}

TEST_F(Table, TheDealPutsTheColumnsOutAndFreesTouchesAtTheEnd) {
  struct Blocker {
    void OnEat(const Events::EatRaycasterEvt& e) { eats.push_back(e.eat); }
    std::vector<bool> eats;
  } blocker;
  auto& bus = Events::EventBusEx::Instance();
  // The bus is shared by the whole program while blocker is local to this test, so the listener
  // must be removed before the test ends.
  bus.AddListener(Events::Listener<Events::EatRaycasterEvt>(&blocker, &Blocker::OnEat));
  table->DealAnimation();
  world.StepFrames(20);
  EXPECT_EQ(blocker.eats, (std::vector<bool>{true}));
  // Each card's start waits for a frame at most beyond its stagger.
  namespace T = TableTimings;
  // The columns take 1 + 2 + ... + 7 = 28 cards, so 28 staggers are allowed for, each up to a
  // frame late, and then the flight of the last card.
  world.StepSeconds(T::deal_start_delay + 28 * (T::deal_card_stagger + kFrame) +
                    T::deal_move_duration + 2 * kFrame);
  bus.RemoveListener(Events::Listener<Events::EatRaycasterEvt>(&blocker, &Blocker::OnEat));
  EXPECT_EQ(blocker.eats, (std::vector<bool>{true, false}));
  EXPECT_EQ(screen.deals, 1);
  // Checks the whole deck, so the 24 cards that stay in the stock must be in place too.
  for (int k = 0; k < 52; ++k)
    ExpectInPlace(table->gameCards[static_cast<std::size_t>(k)]->card->id);
}

TEST_F(Table, DuringAShufflePressesDoNothingAndTheWasteEndsInThePiles) {
  for (int k = 0; k < 3; ++k) {
    game.PushCardTransforms(game.Draw());
  }
  table->UpdateCardsLayout(game);
  ASSERT_TRUE(GameInProgress(game).UseShuffle(random));  // the board first, then the view
  bool done = false;
  table->Shuffle([&] { done = true; });
  // The ace could go up at this point, so a board that stays unchanged shows that the press was
  // ignored. The same tap succeeds after the shuffle, which proves that presses are accepted
  // again.
  world.eventSystem().TapCenterOf(*Of(1).gameObject());
  world.StepFrames(5);
  EXPECT_FALSE(game.GetCard(1)->IsInFoundation());
  world.StepSeconds(2 * TableTimings::move_duration + TableTimings::shuffle_duration + 4 * kFrame);
  EXPECT_TRUE(done);
  EXPECT_TRUE(game.waste.Empty());
  // The former waste cards are face-down in the piles now, so this loop covers them together with
  // the cards that were hidden before.
  for (Card* card : game.AllFaceDownCards()) ExpectInPlace(card->id);
  world.eventSystem().TapCenterOf(*Of(1).gameObject());
  world.StepFrames(3);
  EXPECT_TRUE(game.GetCard(1)->IsInFoundation());
}

TEST_F(Table, UndoTakesTheLatestOperationBackAndThenNothing) {
  world.eventSystem().TapCenterOf(*Of(29).gameObject());
  world.StepFrames(2);
  SettleTable();
  table->Undo();
  SettleTable();
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_EQ(game.StockTop()->id, 29);
  ExpectInPlace(29);
  table->Undo();  // nothing left to undo: nothing happens
  // The tap and the first Undo make two begins; the second Undo finds the history empty and must
  // not start an animation.
  EXPECT_EQ(screen.begins, 2);
}

}  // namespace
}  // namespace Dev::Klondike
