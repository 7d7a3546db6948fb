#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCardFactory.h"
#include "KlondikeGame.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

// Writes down the card events in the order they arrive.
class EventLog : public IGameCardEventHandler {
 public:
  void OnSelectChange(GameCard& c) override { Add("select", c); }
  void OnBeginDrag(GameCard& c, Engine::Vector3) override { Add("begin", c); }
  void OnDrag(GameCard&, Engine::Vector3) override { ++drags; }
  void OnUpWithDrag(GameCard& c) override { Add("dropped", c); }
  void OnUpWithNoDrag(GameCard& c) override { Add("tapped", c); }
  void OnCardMove(GameCard& c, Engine::Vector3, const Engine::Tween* tween) override {
    Add("move", c);
    reported = tween ? *tween : Engine::Tween{};
  }
  void OnMoveComplete(GameCard& c) override { Add("landed", c); }
  void Add(const char* what, GameCard& c) {
    events.push_back(std::string(what) + " " + c.card->ToString());
  }
  std::vector<std::string> events;
  int drags = 0;
  Engine::Tween reported;  // the animation of the latest move report
};

// The identity deal laid out in a row of columns across a 1080x1920 canvas.
class CardObjects : public ::testing::Test {
 protected:
  static constexpr float kFrame = Engine::Clock::defaultFixedStep;

  void SetUp() override {
    GameCard::ClearAnimationStatus();
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    panel = world.CreateObject("CardPanel", canvas);
    panel->rectTransform().SetSizeDelta({1080, 1920});
    game.draw = 1;
    std::vector<int> board(52);
    for (int i = 0; i < 52; ++i) board[static_cast<std::size_t>(i)] = i + 1;
    game.NewGame(board);
    for (Card* card : game.allCards) {
      GameCard& object = CreateGameCard(world, *panel, {140, 196});
      object.card = card;
      object.gameCardEventHandlers.push_back(&log);
      byId[static_cast<std::size_t>(card->id)] = &object;
    }
    Place();
    world.StepFrames(1);
  }
  void TearDown() override { GameCard::ClearAnimationStatus(); }

  // Columns 150 apart from the left, cards 40 apart downwards; stock and waste on top.
  void Place() {
    for (int t = 0; t < 7; ++t) {
      const Pile& column = game.tableaus[t];
      for (int k = 0; k < column.Count(); ++k) {
        Of(*column[k])
            .SetPos({-450.0f + 150.0f * static_cast<float>(t),
                     300.0f - 40.0f * static_cast<float>(k), 0});
      }
    }
    for (Card* card : game.stock) Of(*card).SetPos({450, 700, 0});
    for (Card* card : game.waste) Of(*card).SetPos({300, 700, 0});
    for (Pile* pile : game.allList) {
      for (Card* card : *pile) Of(*card).SetAsLastSibling();
    }
  }
  GameCard& Of(const Card& card) { return *byId[static_cast<std::size_t>(card.id)]; }
  GameCard& Of(int id) { return *byId[static_cast<std::size_t>(id)]; }
  Engine::Vector2 ScreenCentre(const GameCard& card) {
    return card.rectTransform().worldRect().Center();
  }

  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* panel = nullptr;
  KlondikeGame game;
  std::array<GameCard*, 53> byId{};
  EventLog log;
};

TEST_F(CardObjects, ATapOnAFaceUpCardSelectsAndReportsATap) {
  world.eventSystem().TapCenterOf(*Of(1).gameObject());  // the ace alone in column 1
  world.StepFrames(2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"select c1", "select c1", "tapped c1"}));
  EXPECT_FALSE(Of(1).IsSelected());
  EXPECT_FALSE(GameCard::IsProcessingGameCard());
}

TEST_F(CardObjects, TheStockTopIsJudgedOnReleaseInsideItOnly) {
  GameCard& top = Of(*game.StockTop());
  world.eventSystem().TapCenterOf(*top.gameObject());
  world.StepFrames(2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"select h3", "tapped h3"}));

  log.events.clear();
  const Engine::Vector2 centre = ScreenCentre(top);
  world.eventSystem().PointerDown(0, centre);
  world.StepFrames(1);
  world.eventSystem().PointerUp(0, {centre.x - 400, centre.y - 600});
  world.StepFrames(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"select h3"}));
}

TEST_F(CardObjects, FaceDownCardsAndCardsUnderTheWasteTopIgnoreTheirPress) {
  const Engine::Vector2 strip = ScreenCentre(Of(2));  // face down; its top strip shows above c3
  world.eventSystem().Tap({strip.x, strip.y + 80});
  world.StepFrames(2);
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(GameCard::IsProcessingGameCard());
}

TEST_F(CardObjects, ASecondCardPressedMeanwhileDoesNothingForItsWholePress) {
  const Engine::Vector2 first = ScreenCentre(Of(1));
  const Engine::Vector2 second = ScreenCentre(Of(3));
  world.eventSystem().PointerDown(0, first);
  world.StepFrames(1);
  world.eventSystem().PointerDown(1, second);
  world.StepFrames(1);
  world.eventSystem().PointerUp(1, second);
  world.StepFrames(1);
  world.eventSystem().PointerUp(0, first);
  world.StepFrames(1);
  for (const std::string& event : log.events)
    EXPECT_EQ(event.substr(event.size() - 2), "c1") << event;
}

TEST_F(CardObjects, AShortDragIsATapAndALongOneADrop) {
  struct Case {
    float distance;
    const char* last;
  };
  for (const Case c : {Case{196.0f / 6 - 4, "tapped c1"}, Case{120, "dropped c1"}}) {
    log.events.clear();
    Of(1).SetPos({-450, 300, 0});
    const Engine::Vector2 from = ScreenCentre(Of(1));
    world.eventSystem().Drag(from, {from.x, from.y - c.distance}, 4);
    world.StepFrames(8);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back(), c.last) << c.distance;
  }
}

TEST_F(CardObjects, ARefusalShakeCountsOnceAndEndsWithTheShake) {
  GameCard& card = Of(3);
  card.PlayIncorrectOperateAnimation();
  card.PlayIncorrectOperateAnimation();
  EXPECT_EQ(GameCard::moving_card_count(), 1);
  world.eventSystem().TapCenterOf(*Of(1).gameObject());  // presses wait for the shake
  world.StepFrames(3);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "tapped c1"), 0);
  world.StepSeconds(TableTimings::shake_duration);
  EXPECT_EQ(GameCard::moving_card_count(), 0);
  EXPECT_FLOAT_EQ(card.rectTransform().localRotationZ(), 0);
  EXPECT_EQ(log.events.back(), "landed c3");
}

TEST_F(CardObjects, MovesReportTheirStartAndLandingAndSkipWhenInPlace) {
  GameCard& card = Of(1);
  EXPECT_FALSE(card.NormalMoveTo(card.rectTransform().localPosition(), false, false).IsActive());
  const Engine::Tween move = card.NormalMoveTo({0, 0, 0}, false, false);
  EXPECT_TRUE(move.IsPlaying());
  world.StepSeconds(TableTimings::move_duration);
  EXPECT_EQ(log.events, (std::vector<std::string>{"move c1", "landed c1"}));
  EXPECT_FLOAT_EQ(card.rectTransform().localPosition().x, 0);
  EXPECT_FALSE(card.moveTween.IsActive());
}

// Each flip counts in its own way's count while it is alive, whether it lands or is stopped.
TEST_F(CardObjects, FlipsCountWhileAliveAndReportTheirOwnAnimation) {
  struct Case {
    bool toWaste;
    bool stopHalfway;
  };
  for (const Case c :
       {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    GameCard& card = Of(*game.StockTop());
    card.SetPos({450, 700, 0});
    const Engine::Tween flip =
        c.toWaste ? card.FlipMoveToWaste({300, 700, 0}) : card.FlipMoveToStock({300, 700, 0});
    EXPECT_EQ(log.reported, flip);
    EXPECT_EQ(card.flipTween, flip);
    EXPECT_EQ(GameCard::flipping_to_waste_card_count(), c.toWaste ? 1 : 0);
    EXPECT_EQ(GameCard::moving_card_count(), c.toWaste ? 0 : 1);
    world.StepSeconds(TableTimings::flip_duration / 2);
    if (c.stopHalfway) flip.Kill();
    world.StepSeconds(c.stopHalfway ? kFrame : TableTimings::flip_duration / 2);
    EXPECT_EQ(GameCard::flipping_to_waste_card_count(), 0) << c.toWaste << c.stopHalfway;
    EXPECT_EQ(GameCard::moving_card_count(), 0) << c.toWaste << c.stopHalfway;
  }
}

TEST_F(CardObjects, ShadowsShowForColumnsPileTopsAndTheTopThreeWasteCards) {
  for (int k = 0; k < 5; ++k) game.StockTop()->StockMoveToWaste();
  for (Card* card : game.allCards) Of(*card).UpdateShadow();
  const Pile& waste = game.waste;
  EXPECT_FALSE(Of(*waste[waste.Count() - 4]).shadowImg->enabled());
  EXPECT_TRUE(Of(*waste[waste.Count() - 3]).shadowImg->enabled());
  EXPECT_TRUE(Of(*game.StockTop()).shadowImg->enabled());
  EXPECT_FALSE(Of(*game.stock[0]).shadowImg->enabled());
  EXPECT_TRUE(Of(2).shadowImg->enabled());  // face down in a column
}

TEST_F(CardObjects, RectanglesThatOnlyTouchDoNotIntersect) {
  Of(1).SetPos({0, 0, 0});
  Of(3).SetPos({140, 0, 0});
  EXPECT_FALSE(Of(1).Intersect(Of(3)));
  Of(3).SetPos({139, 195, 0});
  EXPECT_TRUE(Of(1).Intersect(Of(3)));
}

TEST_F(CardObjects, TurningFaceUpNarrowsThenWidens) {
  GameCard& card = Of(2);
  card.card->faceUp = true;
  card.AnimateFaceUp(0);
  world.StepSeconds(TableTimings::face_up_duration / 2);
  EXPECT_LT(card.rectTransform().localScale().x, 0.2f);
  world.StepSeconds(TableTimings::face_up_duration / 2 + kFrame);
  EXPECT_FLOAT_EQ(card.rectTransform().localScale().x, 1);
}

}  // namespace
}  // namespace Dev::Klondike
