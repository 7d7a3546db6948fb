/*
 * These tests build tweens and sequences through the world's tween manager, step the world in
 * whole frames, and then compare the animated values, the logged callbacks and whether the handles
 * are still active. Nothing moves until frames are stepped, so each expected value follows from a
 * frame count. Most tests animate one float on the fixture, while the shortcut tests animate UI
 * objects. The Easing tests need no world and check the curve arithmetic that the later
 * expectations build on.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/AnimationCurve.h"
#include "engine/CanvasGroup.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

// The tweens made here hold callbacks that point into the fixture, so they read and write the same
// `value` the test body changes. Two tweens running at once would therefore overwrite each other.
class TweenTest : public EngineFixture {
 protected:
  float value = 0.0f;
  Engine::TweenManager& tweens() { return world.tweens(); }

  // Passes a null target, so the tween is tied to no object and reaches `value` only through the
  // getter and setter. The start value is not an argument: it comes from the getter.
  Tween ValueTo(float end, float duration) {
    return tweens().To<float>(
        nullptr, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Each frame is 1/60 s; `seconds` is rounded to whole frames.
  void Run(float seconds) { world.StepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Casting counts on the eases being numbered without gaps from 0 and on InOutSine being the last
  // one. An ease added after it would not be tested until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(Engine::EaseValue(ease, 0.0f), 0.0f, 1e-6) << e;
    EXPECT_NEAR(Engine::EaseValue(ease, 1.0f), 1.0f, 1e-6) << e;
  }
  // The two halves mirror each other: 2 * 0.25^2 = 0.125, and 1 - 2 * 0.25^2 = 0.875.
  EXPECT_FLOAT_EQ(Engine::EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(Engine::EaseValue(Ease::InOutQuad, 0.75f), 0.875f);
  EXPECT_GT(Engine::EaseValue(Ease::OutBack, 0.8f), 1.0f) << "out-back overshoots before settling";
}

TEST(Easing, KeyframedCurveIsHermiteAndClamped) {
  // Each key is time, value and two tangents. With flat tangents, time 0.25 is halfway to the key
  // at 0.5, and 3 * 0.5^2 - 2 * 0.5^3 = 0.5.
  const Engine::AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f) << "flat tangents: symmetric smooth step";
  // Times outside the keys take the value of the nearest end key, which is 0 on both sides here.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
  const auto line = Engine::AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  // A curve without keys still evaluates, to 0.
  EXPECT_FLOAT_EQ(Engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST_F(TweenTest, ReachesItsEndValueWithEveryEase) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
    // A start other than 0 shows that the ease scales the distance from start to end: halfway, a
    // linear ease gives 2 + 8 * 0.5 = 6.
    value = 2.0f;
    Tween t = ValueTo(10.0f, 0.5f).SetEase(static_cast<Ease>(e));
    Run(0.25f);
    EXPECT_NEAR(value, 2.0f + 8.0f * Engine::EaseValue(static_cast<Ease>(e), 0.5f), 1e-3) << e;
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 10.0f) << e;
    EXPECT_FALSE(t.IsActive()) << "a completed tween is removed";
  }
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnce) {
  int updates = 0;
  ValueTo(1.0f, 0.1f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // Runs 30 frames for a tween of 6, so a callback that repeated after the end would show up in
  // the log.
  Run(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
  // 0.1 s is 6 frames, and the frame that completes the tween counts as an update too.
  EXPECT_EQ(updates, 6);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float expected;
    std::vector<std::string> calls;
  };
  // A plain kill leaves the value where it was, at 5 after half of the way to 10. A completing
  // kill first jumps to the end value and reports "complete" before "kill".
  const Case cases[] = {{false, 5.0f, {"kill"}}, {true, 10.0f, {"complete", "kill"}}};
  for (const Case& c : cases) {
    log.clear();
    value = 0.0f;
    Tween t = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear);
    t.OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Run(0.5f);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.expected, 1e-3);
    EXPECT_EQ(log, c.calls);
    EXPECT_FALSE(t.IsPlaying());
    t.Kill(true);  // a dead tween: nothing happens
    // A default handle refers to no tween, and killing it must be harmless.
    Tween().Kill();
    // Without the kill, this second half would carry the value to 10 and log a completion.
    Run(0.5f);
    EXPECT_NEAR(value, c.expected, 1e-3);
    EXPECT_EQ(log, c.calls);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItEnds) {
  Tween t = ValueTo(10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_TRUE(t.IsPlaying()) << "a delay counts as playing";
  value = 4.0f;  // changed during the delay: the tween starts from here
  // The first 15 frames use up the delay, the other 15 cover half of the tween: 4 + (10 - 4) * 0.5
  // = 7.
  Run(0.5f);
  EXPECT_NEAR(value, 7.0f, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  struct Case {
    int loops;
    LoopType type;
    float after;
    float expected;
    bool active;
  };
  // Yoyo runs every second pass backwards. At 1.75 s the second pass is three quarters of the way
  // from 10 to 0, which gives 2.5. At 10.25 s ten passes are done and the eleventh runs forwards,
  // again 2.5. A count of -1 never ends, and two yoyo passes finish back at 0.
  const Case cases[] = {
      {2, LoopType::Restart, 1.5f, 5.0f, true}, {2, LoopType::Restart, 2.5f, 10.0f, false},
      {2, LoopType::Yoyo, 1.5f, 5.0f, true},    {3, LoopType::Yoyo, 1.75f, 2.5f, true},
      {2, LoopType::Yoyo, 2.5f, 0.0f, false},   {-1, LoopType::Yoyo, 10.25f, 2.5f, true}};
  for (const Case& c : cases) {
    value = 0.0f;
    Tween t = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Run(c.after);
    EXPECT_NEAR(value, c.expected, 1e-2) << c.loops << " loops, type " << static_cast<int>(c.type);
    EXPECT_EQ(t.IsActive(), c.active);
    // Some cases are still running here and would go on writing `value` during the next case.
    t.Kill();
  }
}

TEST_F(TweenTest, SequenceAppendsJoinsInsertsAndCallsBack) {
  float a = 0, b = 0, c = 0, d = 0;
  // The returned lambdas refer to the caller's float, not to the helper's parameter, so a, b, c
  // and d must live as long as the sequence runs.
  auto set = [](float& target) { return [&target](float v) { target = v; }; };
  auto get = [](float& target) { return [&target] { return target; }; };
  Engine::Sequence s = tweens().CreateSequence();
  // The timeline is a from 0 to 0.2, b from 0.2 to 0.4, c joined to b from 0.2 to 0.6, then a gap
  // to 0.7 where "end" fires. Append continues after the longest joined tween, so c and not b
  // decides where the gap begins. The two inserts use absolute times and leave the length alone.
  s.Append(tweens().To<float>(nullptr, get(a), set(a), 1.0f, 0.2f).SetEase(Ease::Linear))
      .Append(tweens().To<float>(nullptr, get(b), set(b), 1.0f, 0.2f).SetEase(Ease::Linear))
      .Join(tweens().To<float>(nullptr, get(c), set(c), 1.0f, 0.4f).SetEase(Ease::Linear))
      .AppendInterval(0.1f)
      .AppendCallback([&] { log.push_back("end"); })
      .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
      .Insert(0.05f, tweens().To<float>(nullptr, get(d), set(d), 1.0f, 0.1f).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("complete"); });
  EXPECT_NEAR(s.Duration(), 0.7f, 1e-5);
  Run(0.1f);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_NEAR(d, 0.5f, 1e-3) << "inserted at 0.05";
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0.1"}));
  // Now at 0.3 s: b is 0.1 into 0.2 and c is 0.1 into 0.4.
  Run(0.2f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.5f, 1e-3);
  EXPECT_NEAR(c, 0.25f, 1e-3) << "joined: started with b";
  // Lands on frame 42, exactly 0.7 s, so a callback at the very end must still fire, and before
  // the sequence's own completion.
  Run(0.4f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0.1", "end", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceEaseAndLoopsApplyToTheWhole) {
  Engine::Sequence s = tweens().CreateSequence();
  s.Append(ValueTo(10.0f, 0.5f).SetEase(Ease::Linear))
      .Append(ValueTo(0.0f, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Restart);
  int completes = 0;
  s.OnComplete([&] { ++completes; });
  Run(0.25f);
  EXPECT_NEAR(value, 5.0f, 1e-2);
  // At 1.25 s the second pass is 0.25 s in, the same place as the first check.
  Run(1.0f);
  EXPECT_NEAR(value, 5.0f, 1e-2) << "second loop replays from the start";
  Run(1.0f);
  EXPECT_NEAR(value, 0.0f, 1e-3);
  // Completion belongs to the whole sequence, not to each of its two passes.
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  GameObject* card = Box("Card", {0, 0}, {100, 150});
  int calls = 0;
  Tween move = Engine::TweenAnchorPos(card->rectTransform(), {300, 0}, 1.0f);
  // Both callbacks raise one counter, so a count of 0 proves that neither ran when the target went
  // away.
  move.OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Run(0.25f);
  world.Destroy(card);
  Run(1.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
  // The handle outlives both tween and card, so even a completing kill has nothing left to move.
  move.Kill(true);
}

TEST_F(TweenTest, ATargetIsTweeningWhileAnyOfItsTweensRuns) {
  GameObject* card = Box("Card", {0, 0}, {100, 150});
  auto& rt = card->rectTransform();
  EXPECT_FALSE(tweens().IsTweening(&rt));
  Engine::Sequence shake = tweens().CreateSequence();
  shake.Append(Engine::TweenRotationZ(rt, -20, 0.1f)).Append(Engine::TweenRotationZ(rt, 0, 0.1f));
  EXPECT_TRUE(tweens().IsTweening(&rt)) << "a tween inside a sequence counts";
  Run(0.25f);
  EXPECT_FALSE(tweens().IsTweening(&rt));
  // The handle is dropped, yet the tween stays alive in the manager and can be found again by its
  // target. KillTweens returns how many it ended.
  Engine::TweenAnchorPos(rt, {10, 0}, 1.0f);
  EXPECT_EQ(Engine::KillTweens(rt), 1);
  EXPECT_FALSE(tweens().IsTweening(&rt));
  EXPECT_FALSE(tweens().IsTweening(nullptr));
}

TEST_F(TweenTest, ShortcutsDriveTheirFields) {
  GameObject* box = Box("Box", {0, 0}, {100, 100});
  auto* group = box->AddComponent<Engine::CanvasGroup>();
  auto& rt = box->rectTransform();
  // Five tweens run side by side, each on its own field. The untouched y scale checks that
  // TweenScaleX leaves the other axis alone.
  Engine::TweenScaleX(rt, 0.0f, 0.1f);
  Engine::TweenRotationZ(rt, 20.0f, 0.1f);
  Engine::TweenAlpha(*group, 0.5f, 0.1f);
  Engine::TweenFade(*box->GetComponent<Engine::Image>(), 0.0f, 0.1f);
  Engine::TweenLocalMove(rt, {10, 20, 0}, 0.1f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(rt.localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(rt.localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(rt.localRotationZ(), 20.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(box->GetComponent<Engine::Image>()->color().a, 0.0f);
  EXPECT_NEAR(rt.localPosition().x, 10.0f, 1e-4);
  // All of them ended after 0.1 s, so none is left to kill.
  EXPECT_EQ(Engine::KillTweens(rt), 0);
}

TEST_F(TweenTest, PathMovePassesThroughItsPointsAndEndsOnTheLast) {
  GameObject* coin = Box("Coin", {0, 0}, {10, 10});
  auto& rt = coin->rectTransform();
  Engine::TweenLocalPath(rt, {{100, 100, 0}, {200, 0, 0}}, 1.0f).SetEase(Ease::Linear);
  float closest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    world.StepFrames(1);
    const Engine::Vector3 p = rt.localPosition();
    closest = std::min(closest, Engine::Vector3::Distance(p, {100, 100, 0}));
  }
  // Frames only sample the path and may step over the middle point. Two straight legs of about 141
  // units in 60 even steps move about 4.7 a frame, so the nearest sample would be within about
  // 2.4.
  EXPECT_LT(closest, 3.0f);
  EXPECT_NEAR(rt.localPosition().x, 200.0f, 1e-3);
  EXPECT_NEAR(rt.localPosition().y, 0.0f, 1e-3);
}

TEST_F(TweenTest, CountUpReportsEachWholeNumberOnce) {
  std::vector<int> seen;
  // The 30 frames hold only six whole numbers, so repeats must be filtered out, while the starting
  // 100 is still reported.
  Engine::TweenCount(tweens(), nullptr, 100, 105, 0.5f, [&](int v) { seen.push_back(v); });
  Run(1.0f);
  EXPECT_EQ(seen, (std::vector<int>{100, 101, 102, 103, 104, 105}));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  Tween self;
  // The lambda captures the variable, not the handle's present value. `self` is assigned before
  // the first frame, so the callback finds the running tween and kills it in the middle of its own
  // update.
  self = ValueTo(10.0f, 1.0f).OnUpdate([&] { self.Kill(); });
  Tween spawned;
  // A duration of 0 completes on the first step, which makes the callback add a tween while the
  // manager is stepping.
  ValueTo(1.0f, 0.0f).OnComplete([&] {
    spawned = tweens().DelayedCall(nullptr, 0.0f, [&] { log.push_back("later"); });
  });
  world.StepFrames(1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(spawned.IsActive()) << "created during the step: runs from the next frame";
  EXPECT_TRUE(log.empty());
  world.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"later"}));
}

}  // namespace
}  // namespace EngineTest
