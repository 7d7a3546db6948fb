// Scripted actions made for measuring: hold carries a card round the table frame after
// frame and lets it go where it was picked up; measure and measure:end start and stop
// the frame meter.
#include <algorithm>
#include <string>

#include "AppFixture.h"
#include "CanvasController.h"
#include "ScriptedDriver.h"
#include "engine/FrameCpuMeter.h"

namespace Dev::Klondike::Testing {
namespace {

class ScriptedDriverTest : public AppFixture {
 protected:
  void SetUp() override {
    FirstDealRequest deal;
    // A fixed seed gives the same deal on each run, and waiting for an idle table keeps the deal's
    // own animation out of the test.
    deal.randomSeed = 3;
    ASSERT_TRUE(StartGame(deal));
    ASSERT_TRUE(StepUntil([] { return Context().canvasController->IsTableIdle(); }));
  }
  static PlayGameScene& Table() { return *Context().canvasController->playScene->playGameScene; }
};

TEST_F(ScriptedDriverTest, HoldCarriesACardRoundAndPutsItBack) {
  KlondikeGame& game = *Context().klondikeGame;
  const Card* card = game.tableaus[3].Top();
  const Pile* from = card->parent;
  const int moves = game.MoveCount();
  const GameCard& object = *Table().GetGameCard(*card);
  // Taken before the driver's first step, as the place the card must return to.
  const Engine::Vector3 place = object.rectTransform().localPosition();
  ScriptedDriver driver(*world, {"hold:" + std::to_string(card->id) + ":1"});
  float farthest = 0;
  int frames = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        driver.Step();
        const Engine::Vector3 at = object.rectTransform().localPosition();
        // The card ends where it began, so its final position cannot show that it moved. The
        // largest sum of the x and y distances over all frames does.
        farthest = std::max(farthest, std::abs(at.x - place.x) + std::abs(at.y - place.y));
        ++frames;
        return driver.Finished();
      },
      600));
  EXPECT_GT(farthest, Table().layoutResolve->cardSize.x) << "the card went round with the mouse";
  EXPECT_GE(frames, 55) << "for a second of frames";
  EXPECT_EQ(card->parent, from);
  EXPECT_EQ(game.MoveCount(), moves);
  // Parent and move count show that the game is unchanged; this shows that the card's object is
  // back as well.
  EXPECT_EQ(object.rectTransform().localPosition(), place);
}

TEST_F(ScriptedDriverTest, MeasureStartsAndEndsTheFrameMeterAndABadHoldIsRefused) {
  // The two bad holds, one with an unknown card and one with a duration that is no number, come
  // first: the meter can start only if the driver gets past them.
  ScriptedDriver driver(*world, {"hold:9999:1", "hold:0:x", "measure", "measure:end"});
  EXPECT_FALSE(world->frameCpu().IsOn());
  ASSERT_TRUE(StepUntil(
      [&] {
        driver.Step();
        return driver.Finished();
      },
      300));
  // Both checks are needed, since a meter that never ran would also be off.
  EXPECT_TRUE(world->frameCpu().WasStarted());
  EXPECT_FALSE(world->frameCpu().IsOn());
}

}  // namespace
}  // namespace Dev::Klondike::Testing
