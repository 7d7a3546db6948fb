/*
 * Checks the dialog in which a plane crosses the screen to a sight: its callbacks, path, sound,
 * caption and smoke trail, and its end when the layout has no plane. Plane offers the dialog's
 * layout, puts a sound player over a silent device into the world, and records when the middle and
 * end callbacks fire. Open hangs those callbacks on before any frame runs, and each test then
 * steps the clock through the five-second flight. PlaneMissing swaps only the layout and reuses
 * the rest.
 */
#include "PlaneAnimationDialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameAudios.h"
#include "Sight.h"
#include "TourDialogs.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike::UI {
namespace {

class SilentAudioCenter final : public Zara::Dev::AudioCenter {
 public:
  // Each load gets a new handle above zero, so sounds stay distinct though nothing is heard.
  int32_t loadSound(const std::string&) override { return ++loaded; }
  int32_t playSound(int32_t) override { return 1; }
  void stop(int32_t) override {}
  void unloadSound(int32_t) override {}
  int32_t loaded = 0;
};

class Plane : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tour.dialogs.Offer(PlaneAnimationDialog::bundle_name, Layout()));
    audios = tour.world.CreateObject("GameAudios")->AddComponent<GameAudios>();
    audios->audioCenter = &device;
    tour.world.StepFrames(1);
  }

  // SetUp calls this on the finished object, so a derived fixture can replace the layout before it
  // is offered.
  virtual std::string Layout() const {
    return Testing::BuiltLayout(PlaneAnimationDialog::bundle_name);
  }
  PlaneAnimationDialog& Open() {
    dialog = PlaneAnimationDialog::Build();
    EXPECT_NE(dialog, nullptr);
    dialog->SetSight(sight);
    // Set before the first frame, because a layout without a plane reaches both callbacks within a
    // few frames.
    dialog->onMiddle = [this] {
      ++middles;
      middleAt = tour.world.clock().time();
    };
    dialog->onComplete = [this] {
      ++completes;
      completeAt = tour.world.clock().time();
    };
    openedAt = tour.world.clock().time();
    return *dialog;
  }
  int PlaneSounds() const {
    const auto& counts = audios->playedCounts();
    const auto it = counts.find("plane_animation.mp3");
    // A sound that was never played has no entry, which counts as 0.
    return it == counts.end() ? 0 : it->second;
  }

  // Members are destroyed in reverse order, so standing before tour keeps the device alive until
  // the world is gone.
  SilentAudioCenter device;  // outlives the sound player in the world
  Testing::TourDialogs tour;
  GameAudios* audios = nullptr;
  Sight sight;
  PlaneAnimationDialog* dialog = nullptr;
  int middles = 0, completes = 0;
  float openedAt = 0, middleAt = 0, completeAt = 0;
};

TEST_F(Plane, CallsTheMiddleAtHalfTimeAndTheEndAtFullTimeThenCloses) {
  Open();
  // The steps add up to 2.4, 2.6, 4.9 and 5.1 seconds, one on each side of the middle and of the
  // end.
  tour.world.StepSeconds(2.4f);
  EXPECT_EQ(middles, 0);
  tour.world.StepSeconds(0.2f);
  EXPECT_EQ(middles, 1);
  EXPECT_EQ(completes, 0);
  tour.world.StepSeconds(2.3f);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(tour.IsOpen(PlaneAnimationDialog::bundle_name));
  tour.world.StepSeconds(0.2f);
  EXPECT_EQ(completes, 1);
  // Measured from the flight's start, a frame or two after the dialog opened.
  EXPECT_NEAR(middleAt - openedAt, 2.5f, 0.05f);
  EXPECT_NEAR(completeAt - openedAt, 5.0f, 0.05f);
  // Another full flight's time passes to show that neither callback comes twice.
  tour.world.StepSeconds(5.0f);
  EXPECT_EQ(middles, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tour.IsOpen(PlaneAnimationDialog::bundle_name));
}

TEST_F(Plane, FliesFromJustPastTheRightEdgeToPastTheLeftAtAnEvenPace) {
  PlaneAnimationDialog& plane = Open();
  tour.world.StepFrames(2);
  Engine::RectTransform& rect = *plane.planeAnimation->planeRtf;
  // The plane is destroyed at the end of the flight, so a weak reference is needed to ask about it
  // then; rect must not be touched after that.
  const Engine::WeakRef<Engine::GameObject> flying(rect.gameObject());
  // The plane's centre starts half a screen plus half its own width from the middle, just out of
  // sight: a plane 200 wide would start at 640.
  const float half = 1080.0f / 2 + rect.rect().width / 2;
  EXPECT_NEAR(rect.anchoredPosition().x, half, 12.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, PlaneAnimation::flight_y);
  EXPECT_LT(rect.localScale().x, 0) << "the plane faces the way it flies";
  tour.world.StepSeconds(2.5f);
  // The path runs from half to -(half + exit_margin), so at an even pace the halfway point is
  // -exit_margin / 2 and not 0.
  EXPECT_NEAR(rect.anchoredPosition().x, -PlaneAnimation::exit_margin / 2, 12.0f);
  tour.world.StepSeconds(2.45f);
  EXPECT_NEAR(rect.anchoredPosition().x, -(half + PlaneAnimation::exit_margin), 12.0f);
  tour.world.StepSeconds(0.2f);
  EXPECT_FALSE(flying.IsAlive()) << "the plane removes itself";
}

TEST_F(Plane, PlaysItsSoundOnceAsItTakesOff) {
  Open();
  EXPECT_EQ(PlaneSounds(), 0);
  tour.world.StepFrames(3);
  EXPECT_EQ(PlaneSounds(), 1);
  tour.world.StepSeconds(6.0f);
  EXPECT_EQ(PlaneSounds(), 1);
}

TEST_F(Plane, TheCaptionNamesTheSight) {
  PlaneAnimationDialog& plane = Open();
  // No frame has run yet, so the caption must be filled in as soon as the sight is set.
  EXPECT_EQ(plane.planeAnimation->msgTxt->text(), "Arriving at Gull Rock");
}

// Without help the puffs would ride along under the plane instead of trailing behind it.
TEST_F(Plane, ItsPuffsStayWhereThePlaneLeftThem) {
  PlaneAnimationDialog& plane = Open();
  tour.world.StepSeconds(1.0f);
  ASSERT_FALSE(plane.planeAnimation->particles.empty());
  Engine::ParticleSystem& trail = *plane.planeAnimation->particles.front();
  ASSERT_GT(trail.particleCount(), 0);
  // New puffs are stopped, and the present ones lose their own motion and get ten seconds to live.
  // The list then keeps its length and order, and only the plane's movement could still shift a
  // puff.
  trail.emissionRate = 0;
  for (Engine::Particle& puff : trail.particles()) {
    puff.velocity = {};
    puff.lifetime = puff.remaining = 10.0f;
  }
  auto worldOf = [&trail] {
    std::vector<Engine::Vector2> points;
    for (const Engine::Particle& puff : trail.particles())
      points.push_back(trail.rectTransform().TransformPoint(puff.position));
    return points;
  };
  const auto before = worldOf();
  const float planeBefore = plane.planeAnimation->planeRtf->anchoredPosition().x;
  tour.world.StepSeconds(0.5f);
  // Without a clear move to the left, puffs that stand still would prove nothing.
  ASSERT_LT(plane.planeAnimation->planeRtf->anchoredPosition().x, planeBefore - 100);
  const auto after = worldOf();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 0.5f);
    EXPECT_NEAR(after[i].y, before[i].y, 0.5f);
  }
}

class PlaneMissing : public Plane {
  std::string Layout() const override {
    // The animation node is there, but it has no plane inside it to fly.
    return R"({"root":{"name":"Plane","children":[{"name":"planeAnimation"}]}})";
  }
};

TEST_F(PlaneMissing, ALayoutWithoutAPlaneStillEndsAndCloses) {
  Open();
  tour.world.StepFrames(3);
  // Both callbacks come within three frames instead of after 2.5 and 5 seconds, so whoever waits
  // for them is not left hanging.
  EXPECT_EQ(middles, 1);
  EXPECT_EQ(completes, 1);
  tour.world.StepFrames(3);
  EXPECT_FALSE(tour.IsOpen(PlaneAnimationDialog::bundle_name));
}

}  // namespace
}  // namespace Dev::Klondike::UI
