/*
 * Checks the table's effects and two helpers beside them: the bursts at the foundations, the wand,
 * the switch that swallows touches, and the comparer for the drawing order of cards. The worlds
 * run with a fixed step, so a number of frames is an exact time and particle clocks can be
 * compared with numbers. The wand tests follow a callback from the start of a swing to its
 * hand-over and watch the wand return to its pool. The blocker and the comparer build small worlds
 * of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "EatRaycasterView.h"
#include "GameCardIndexComparer.h"
#include "GameVFX.h"
#include "PlayGameScene.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

namespace Events = Zara::Dev::Framework;

// The world belongs to the fixture and so outlives the locals of a test body. A callback that
// captures such a local by reference must have run its course before the body ends.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* layer = world.CreateObject("GameVFX", canvas);
    layer->rectTransform().SetSizeDelta({1080, 1920});
    vfx = layer->AddComponent<GameVFX>();
    vfx->BuildContent();
    world.StepFrames(1);
  }
  Engine::ParticleSystem& Burst(int i) { return *vfx->foundationsPs[static_cast<std::size_t>(i)]; }

  Engine::World world{{.fixedStep = true}};
  GameVFX* vfx = nullptr;
};

// The clock of a burst starts at -burst_lead, so one frame later it reads 1/60 more than that.
// Foundation 0 is already running: its clock must go on from first instead of starting over, while
// foundation 2 starts fresh with its full number of particles.
TEST_F(Effects, ASecondLandingDuringTheBurstAddsNothingAndTwoFoundationsKeepTheirOwnTime) {
  vfx->PlayFoundationCollectFx(0);
  world.StepFrames(6);
  const float first = vfx->particleSysTimeArray[0];
  const int particles = Burst(0).particleCount();
  vfx->PlayFoundationCollectFx(0);
  vfx->PlayFoundationCollectFx(2);
  world.StepFrames(1);
  EXPECT_GT(vfx->particleSysTimeArray[0], first);
  EXPECT_LE(Burst(0).particleCount(), particles);
  EXPECT_NEAR(vfx->particleSysTimeArray[2], -TableTimings::burst_lead + 1.0f / 60, 1e-4f);
  EXPECT_EQ(Burst(2).particleCount(), Burst(2).maxParticles);
}

TEST_F(Effects, TheBurstSpreadsOutwardAndStopsUpdatingOnceGone) {
  vfx->PlayFoundationCollectFx(1);
  world.StepFrames(1);
  // Distances from the centre are kept in the order of the particles and compared by index three
  // frames later, which relies on that order staying the same.
  std::vector<float> before;
  for (const Engine::Particle& p : Burst(1).particles())
    before.push_back(std::hypot(p.position.x, p.position.y));
  world.StepFrames(3);
  ASSERT_EQ(before.size(), static_cast<std::size_t>(Burst(1).maxParticles));
  std::size_t k = 0;
  for (const Engine::Particle& p : Burst(1).particles()) {
    EXPECT_GT(before[k], 1.0f);  // none stuck at the centre, where there is no way out
    EXPECT_GT(std::hypot(p.position.x, p.position.y), before[k] + 10);
    ++k;
  }
  // Four frames have already run, so this wait ends a little after the last particle's life. With
  // nothing left to move, updateOn must be off again.
  world.StepSeconds(TableTimings::burst_emit_duration + TableTimings::burst_life);
  EXPECT_FALSE(Burst(1).isAlive());
  EXPECT_FALSE(vfx->updateOn);
}

// In portrait the wand scales with the width against 1080: 720 gives 0.6667, and 1080 x 2400 gives
// 1 rather than 2400 / 1920 = 1.25. The two functions treat a square differently, so they cannot
// share one test for the orientation.
TEST(EffectScales, PortraitLandscapeAndSquare) {
  EXPECT_FLOAT_EQ(GameVFX::WandScale(1080, 2400), 1.0f);
  EXPECT_NEAR(GameVFX::WandScale(720, 1280), 0.6667f, 1e-4f);
  EXPECT_NEAR(GameVFX::WandScale(1000, 1000), 1000.0f / 1920, 1e-5f);  // a square is landscape here
  EXPECT_FLOAT_EQ(GameVFX::FoundationFxScale(1000, 1000), 1.0f);       // and portrait here
  EXPECT_NEAR(GameVFX::FoundationFxScale(1920, 1080), 1920.0f / 1080, 1e-5f);
}

TEST_F(Effects, TheWandHandsOverOnceAtTheEndOfItsSwingAndIsReused) {
  Engine::GameObject* card = world.CreateObject("Card", vfx->gameObject());
  card->rectTransform().SetSizeDelta({140, 196});
  int handed = 0;
  vfx->PlayUseMagicVFX(true, card->rectTransform(), [&] { ++handed; });
  EXPECT_EQ(vfx->WandsInUse(), 1);
  // Looks 0.1 s before the end of the swing and then 0.1 s after it, so a hand-over that comes
  // early or twice would show.
  world.StepSeconds(TableTimings::wand_swing_duration - 0.1f);
  EXPECT_EQ(handed, 0);
  world.StepSeconds(0.2f);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(vfx->WandsInUse(), 0);
  vfx->PlayUseMagicVFX(false, card->rectTransform(), [&] { ++handed; });
  world.StepSeconds(1.0f);
  EXPECT_EQ(handed, 2);
  // The second play took the wand that the first one had put back; without reuse the pool would
  // hold two.
  EXPECT_EQ(vfx->useMagicVfxPool.size(), 1U);
}

TEST_F(Effects, AWandStoppedMidSwingStillHandsOverAndGoesBack) {
  Engine::GameObject* card = world.CreateObject("Card", vfx->gameObject());
  card->rectTransform().SetSizeDelta({140, 196});
  int handed = 0;
  vfx->PlayUseMagicVFX(true, card->rectTransform(), [&] { ++handed; });
  world.StepSeconds(0.2f);
  ASSERT_EQ(vfx->useMagicVfxPool.size(), 1U);
  // One tween drives the swing, and killing it runs the hand-over within the call: no frame passes
  // before the checks. Without this a caller waiting for the callback would wait forever.
  EXPECT_EQ(world.tweens().KillAllOf(vfx->useMagicVfxPool[0]), 1);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(vfx->WandsInUse(), 0);
}

TEST(TouchBlocker, IsASwitchNotACounter) {
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::CanvasScaler>();
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* button = world.CreateObject("Button", canvas);
  button->rectTransform().SetSizeDelta({200, 200});
  button->AddComponent<Engine::Image>();
  int clicks = 0;
  button->AddComponent<Engine::Button>()->onClick.Add([&] { ++clicks; });
  EatRaycasterView& blocker = EatRaycasterView::Create(world, *canvas);
  world.StepFrames(1);
  // Blocking is sent twice and released once. A counter would still stand at 1 after that and
  // swallow the second tap, so the final click count of 1 proves a plain switch.
  Events::EatRaycasterEvt::DispatchEvt(true);
  Events::EatRaycasterEvt::DispatchEvt(true);
  world.eventSystem().TapCenterOf(*button);
  world.StepFrames(2);
  EXPECT_EQ(clicks, 0);
  Events::EatRaycasterEvt::DispatchEvt(false);
  EXPECT_FALSE(blocker.IsEating());
  world.eventSystem().TapCenterOf(*button);
  world.StepFrames(2);
  EXPECT_EQ(clicks, 1);
}

TEST(DrawingOrder, WithinAPileByPlaceElseByThePilesOrder) {
  KlondikeGame game;
  game.draw = 1;
  std::vector<int> board(52);
  std::iota(board.begin(), board.end(), 1);
  game.NewGame(board);
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* panel = world.CreateObject("CardPanel");
  auto* table = panel->AddComponent<PlayGameScene>();
  table->cardPanel = panel;
  table->klondikeGame = &game;
  table->BuildContent();
  // GetGameCard looks views up by card id, so the cards must be mapped to their views before the
  // comparer can be tried.
  table->MapCardAndGameCard(game);
  const GameCardIndexComparer order(game);
  auto compare = [&](int x, int y) {
    return order.Compare(*table->GetGameCard(x), *table->GetGameCard(y));
  };
  EXPECT_EQ(compare(3, 2), 1);  // one column: the upper card later
  EXPECT_EQ(compare(2, 2), 0);
  EXPECT_EQ(compare(2, 29), -1);  // from a column: by place, 0 against the stock's 23
  EXPECT_EQ(compare(29, 2), -1);  // the stock before the columns
  EXPECT_EQ(compare(29, 30), 1);  // 29 is the stock's top
}

}  // namespace
}  // namespace Dev::Klondike
