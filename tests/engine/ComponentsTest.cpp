/*
 * Checks grid layout, particle emission, mesh validation and clip playback against figures worked
 * out by hand. The grid and particle fixtures run the base set-up first, because it creates the
 * canvas under which their own object hangs. The tests then change public fields, advance time
 * explicitly with StepFrames or Simulate, and read the result. The mesh test needs no world at
 * all.
 */
#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"

namespace EngineTest {
namespace {

using Engine::GridAxis;
using Engine::GridConstraint;
using Engine::GridCorner;
using Engine::TextAnchor;

class GridTest : public EngineFixture {
 protected:
  GameObject* bar = nullptr;  // 400 x 300 at the screen centre: corners x 340..740, y 810..1110
  Engine::GridLayoutGroup* grid = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    bar = Box("Bar", {0, 0}, {400, 300});
    grid = bar->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {5, 5, 5, 5};
    // Padding leaves 390 x 290, which holds three columns, (390 + 10) / 110, or two rows, (290 +
    // 10) / 110, so four items spill into a second row or column.
    for (int i = 0; i < 4; ++i) world.CreateObject("Item" + std::to_string(i), bar);
  }
  Vector2 TopLeftOf(int i) const {
    // The y axis points up and the rectangle's y is its bottom edge, so the height is added to
    // reach the top.
    const auto r = bar->GetChild(static_cast<std::size_t>(i))->rectTransform().worldRect();
    return {r.x, r.y + r.height};
  }
};

TEST_F(GridTest, CellsFollowCornerAxisConstraintAndAlignment) {
  struct Case {
    const char* label;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    TextAnchor alignment;
    Vector2 first, second, last;  // upper-left corners of items 0, 1 and 3
  };
  // The first cell starts at the padded corner (345, 1105) and the pitch is 110. From the right,
  // item 0 takes the third column, 345 + 220 = 565, since the block itself stays left-aligned. Two
  // centred columns make a 210 x 210 block, so half the free space, 90 and 40, moves the start to
  // (435, 1065).
  const Case cases[] = {
      {"rows from the upper left",
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       TextAnchor::UpperLeft,
       {345, 1105},
       {455, 1105},
       {345, 995}},
      {"mirrored for the left hand",
       GridCorner::UpperRight,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       TextAnchor::UpperLeft,
       {565, 1105},
       {455, 1105},
       {565, 995}},
      {"columns first",
       GridCorner::UpperLeft,
       GridAxis::Vertical,
       GridConstraint::Flexible,
       TextAnchor::UpperLeft,
       {345, 1105},
       {345, 995},
       {455, 995}},
      {"two columns, centred",
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       GridConstraint::FixedColumnCount,
       TextAnchor::MiddleCenter,
       {435, 1065},
       {545, 1065},
       {545, 955}},
  };
  // One grid serves all the cases, so each pass sets all four fields and inherits nothing from the
  // case before.
  for (const Case& c : cases) {
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->constraint = c.constraint;
    grid->childAlignment = c.alignment;
    grid->LayoutNow();
    EXPECT_EQ(TopLeftOf(0), c.first) << c.label;
    EXPECT_EQ(TopLeftOf(1), c.second) << c.label;
    EXPECT_EQ(TopLeftOf(3), c.last) << c.label;
  }
}

TEST_F(GridTest, InactiveAndIgnoredChildrenTakeNoCell) {
  bar->GetChild(0)->SetActive(false);
  bar->GetChild(1)->AddComponent<Engine::LayoutElement>()->ignoreLayout = true;
  world.StepFrames(1);  // lays out in LateUpdate
  // Items 2 and 3 move up into the first two cells; a skipped child leaves no gap.
  EXPECT_EQ(TopLeftOf(2), (Vector2{345, 1105}));
  EXPECT_EQ(TopLeftOf(3), (Vector2{455, 1105}));
}

class ParticleTest : public EngineFixture {
 protected:
  Engine::ParticleSystem* particles = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* burst = world.CreateObject("Burst", canvas);
    particles = burst->AddComponent<Engine::ParticleSystem>();
    particles->loop = false;
    particles->duration = 1.0f;
    particles->emissionRate = 60.0f;
    particles->minLifetime = particles->maxLifetime = 0.5f;
  }
};

TEST_F(ParticleTest, EmitsForItsDurationAndParticlesExpire) {
  world.StepFrames(60);
  EXPECT_FALSE(particles->isPlaying());
  // At 60 a second and half a second of life, 30 are alive at once; the tolerance of 1 allows for
  // births and deaths on the frame boundary.
  EXPECT_NEAR(particles->particleCount(), 30, 1) << "half a second of particles still alive";
  world.StepFrames(31);
  EXPECT_EQ(particles->particleCount(), 0);
  EXPECT_FALSE(particles->isAlive());
}

TEST_F(ParticleTest, BurstsAreCappedAndGravityPulls) {
  // Stops the emission set up by the fixture, so the counts below come from Emit alone.
  particles->Stop(true);
  particles->maxParticles = 50;
  particles->gravity = {0, -1000};
  particles->minSpeed = particles->maxSpeed = 0.0f;
  particles->Emit(80);
  EXPECT_EQ(particles->particleCount(), 50);
  particles->Simulate(0.1f);
  // Starting from rest, 0.1 s at -1000 gives -100.
  EXPECT_NEAR(particles->particles().front().velocity.y, -100.0f, 1e-3);
  particles->particles().front().remaining = 0.0f;  // game code may end one early
  // Only 0.11 s of the 0.5 s lifetime has passed, so the one particle ended by hand is the only
  // one to go.
  particles->Simulate(0.01f);
  EXPECT_EQ(particles->particleCount(), 49);
}

TEST(MeshData, ValidityChecksIndicesAndSideArrays) {
  Engine::Mesh mesh{{{0, 0}, {1, 0}, {0, 1}}, {}, {}, {0, 1, 2}};
  EXPECT_TRUE(mesh.IsValid());
  mesh.triangles.push_back(3);
  EXPECT_FALSE(mesh.IsValid());
  // A whole triangle this time, so the index 3, past the last of three vertices, is what makes it
  // invalid.
  mesh.triangles = {0, 1, 3};
  EXPECT_FALSE(mesh.IsValid());
  mesh.triangles = {0, 1, 2};
  // The indices are good again, and one uv for three vertices is refused, although an empty side
  // array was accepted above.
  mesh.uvs = {{0, 0}};
  EXPECT_FALSE(mesh.IsValid());
}

TEST_F(EngineFixture, AnimatorSwitchesOnABoolPlaysTracksAndReportsEvents) {
  GameObject* chest = world.CreateObject("Chest", canvas);
  GameObject* lid = world.CreateObject("Lid", chest);
  auto idle = std::make_shared<Engine::AnimationClip>();
  idle->name = "idle";
  idle->loop = true;
  auto open = std::make_shared<Engine::AnimationClip>();
  open->name = "open";
  open->length = 0.5f;
  open->tracks.push_back(
      {"Lid", Engine::AnimationCurve::Linear(0, 0, 0.5f, 1), [](GameObject& o, float v) {
         o.rectTransform().SetLocalScale({v, 1, 1});
       }});
  open->events.emplace_back(0.25f, "creak");

  auto* animator = chest->AddComponent<Engine::Animator>();
  animator->AddClip(idle);
  animator->AddClip(open);
  animator->AddTransition({"", "open", "open", true});
  animator->SetDefaultClip("idle");
  animator->Play("idle");
  std::vector<std::string> heard;
  animator->onEvent.Add([&](const std::string& e) { heard.push_back(e); });
  animator->onClipEnd.Add([&](const std::string& c) { heard.push_back("end " + c); });

  world.StepFrames(3);
  EXPECT_EQ(animator->currentClip(), "idle");
  animator->SetBool("open", true);
  world.StepFrames(1);
  EXPECT_EQ(animator->currentClip(), "open");
  // Together with the step before, this runs past the clip's 0.5 s, so the event at 0.25 s and the
  // end are each heard once, in that order. The looping idle clip reports no end.
  world.StepFrames(40);
  EXPECT_EQ(heard, (std::vector<std::string>{"creak", "end open"}));
  EXPECT_FLOAT_EQ(lid->rectTransform().localScale().x, 1.0f);
  // An unknown name leaves the current clip in place, even one that has already ended.
  animator->Play("missing");
  EXPECT_EQ(animator->currentClip(), "open");
}

}  // namespace
}  // namespace EngineTest
