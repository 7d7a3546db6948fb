// Image shapes (nine-slice, fills) and the other drawn things: meshes, lines, particles.
#include <cmath>

#include "RenderFixture.h"
#include "engine/Image.h"
#include "engine/ImageGeometry.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"

namespace RenderTest {
namespace {

// Adds up both forms a shape can take, separate quads and a fan of triangles around its first
// point. Overlapping pieces count twice, so a total equal to the rectangle also speaks against
// overlaps.
float Area(const Engine::ImageShape& shape) {
  float area = 0.0f;
  for (const auto& q : shape.quads) area += q.local.width * q.local.height;
  // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
  // fan. Fewer than three points add nothing.
  for (std::size_t i = 1; i + 1 < shape.fan.size(); ++i) {
    const Engine::Vector2 a = shape.fan[i].local - shape.fan[0].local,
                          b = shape.fan[i + 1].local - shape.fan[0].local;
    // Half the cross product of two sides is the triangle's area, and the absolute value makes the
    // winding order irrelevant.
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST(ImageGeometryTest, FillsCoverTheirShareOfTheRectangle) {
  const Engine::Rect rect(0, 0, 200, 100);
  struct Case {
    Engine::FillMethod method;
    int origin;
    float amount;
  };
  // A quarter of Radial360 starting on an axis covers one quadrant, 100 by 50 = 5000, which is
  // also 0.25 of the 20000. An amount such as 0.1 would not match in this way.
  const Case cases[] = {
      {Engine::FillMethod::Horizontal, 0, 0.3f}, {Engine::FillMethod::Horizontal, 1, 0.3f},
      {Engine::FillMethod::Vertical, 0, 0.6f},   {Engine::FillMethod::Radial90, 0, 1.0f},
      {Engine::FillMethod::Radial180, 0, 0.5f},  {Engine::FillMethod::Radial360, 2, 0.25f},
      {Engine::FillMethod::Radial360, 0, 0.75f}, {Engine::FillMethod::Radial360, 3, 1.0f},
      {Engine::FillMethod::Radial360, 1, 0.0f},
  };
  for (const Case& c : cases) {
    Engine::ImageParams params;
    params.type = Engine::ImageType::Filled;
    params.fillMethod = c.method;
    params.fillOrigin = c.origin;
    params.fillAmount = c.amount;
    // A fill needs no picture, so the sprite is null. The tolerance is a fixed 200, one percent of
    // the full rectangle, so it also works for the amount of 0.
    const float area = Area(Engine::BuildImageShape(rect, nullptr, params));
    // Radial fills go by angle, not area; the cases are where the two agree.
    EXPECT_NEAR(area, 20000.0f * c.amount, 20000.0f * 0.01f)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin;
  }
}

TEST(ImageGeometryTest, NineSliceKeepsCornersAndShrinksThemWhenCramped) {
  Engine::Sprite sprite;
  sprite.textureRect = {0, 0, 30, 30};
  sprite.border = {10, 10, 10, 10};
  Engine::ImageParams params;
  params.type = Engine::ImageType::Sliced;
  const auto wide = Engine::BuildImageShape({0, 0, 300, 60}, &sprite, params);
  // Fatal, because the lines below index into the quads. They run row by row from the lower-left,
  // so 0 is that corner and 4 the middle.
  ASSERT_EQ(wide.quads.size(), 9u);
  EXPECT_EQ(wide.quads[0].local, (Engine::Rect{0, 0, 10, 10}))
      << "lower-left corner keeps its size";
  // Source rows count from the picture's top, so the lower-left corner begins at 30 - 10 = 20.
  EXPECT_EQ(wide.quads[0].source, (Engine::Rect{0, 20, 10, 10})) << "from the picture's lower-left";
  // The borders take 10 from each side: 300 - 20 = 280 and 60 - 20 = 40.
  EXPECT_EQ(wide.quads[4].local, (Engine::Rect{10, 10, 280, 40})) << "the middle stretches";
  // The side borders want 20 of a width of 10, so each is halved to 5. The pieces must still fill
  // exactly 10 * 60 = 600.
  const auto cramped = Engine::BuildImageShape({0, 0, 10, 60}, &sprite, params);
  EXPECT_FLOAT_EQ(cramped.quads[0].local.width, 5.0f) << "borders share a too-narrow width";
  EXPECT_NEAR(Area(cramped), 600.0f, 0.01f);
  EXPECT_TRUE(Engine::BuildImageShape({0, 0, 0, 10}, &sprite, params).quads.empty());
}

class ShapesTest : public RenderFixture {
 protected:
  // Anchored to the canvas's lower-left corner at a scale of 1, so the position given is in screen
  // pixels and can be compared with At directly.
  Engine::GameObject* Place(const char* name, Engine::Vector2 at) {
    Engine::GameObject* o = world.CreateObject(name, canvas);
    o->rectTransform().SetAnchors({0, 0}, {0, 0});
    o->rectTransform().SetAnchoredPosition(at);
    return o;
  }
  void SetUp() override {
    RenderFixture::SetUp();
    canvas = PixelCanvas();
  }
  Engine::GameObject* canvas = nullptr;
};

TEST_F(ShapesTest, MeshLineAndParticlesDrawWhereTheyAre) {
  auto* mesh = Place("Mesh", {100, 100})->AddComponent<Engine::MeshRenderer>();
  auto triangle = std::make_shared<Engine::Mesh>();
  // Vertices are relative to the object at (100, 100), so the corners land on (50, 50), (150, 50)
  // and (100, 150). At y = 140 the left edge is at x = 95, which leaves (60, 140) outside.
  triangle->vertices = {{-50, -50}, {50, -50}, {0, 50}};
  triangle->colors = {Engine::Color(1, 0, 0), Engine::Color(1, 0, 0), Engine::Color(1, 0, 0)};
  triangle->triangles = {0, 1, 2};
  mesh->mesh = triangle;
  auto* line = Place("Line", {0, 300})->AddComponent<Engine::LineRenderer>();
  // Also relative to the object, so the line runs along y = 300. Its width of 10 reaches 5 to each
  // side, and y = 310 is clear of it.
  line->points = {{20, 0}, {380, 0}};
  line->width = 10;
  line->color = {0, 1, 0, 1};
  auto* particles = Place("Particles", {200, 480})->AddComponent<Engine::ParticleSystem>();
  particles->startSize = 30;
  // Without speed or emission the single particle from Emit is still at its place after the frame
  // that Draw steps.
  particles->minSpeed = particles->maxSpeed = 0;
  particles->emissionRate = 0;
  particles->Emit(1);
  auto* broken = Place("Broken", {300, 100})->AddComponent<Engine::MeshRenderer>();
  auto bad = std::make_shared<Engine::Mesh>();
  bad->vertices = {{0, 0}};
  // Indices 1 and 2 point past the only vertex. This mesh shares the frame with the valid shapes,
  // so it must not disturb them either.
  bad->triangles = {0, 1, 2};
  broken->mesh = bad;
  Draw();
  EXPECT_TRUE(Near(At(100, 90), {255, 0, 0, 255})) << "inside the triangle " << Show(At(100, 90));
  EXPECT_TRUE(Near(At(60, 140), {0, 0, 0, 255}))
      << "outside its slanted edge " << Show(At(60, 140));
  EXPECT_TRUE(Near(At(200, 300), {0, 255, 0, 255})) << "on the line " << Show(At(200, 300));
  EXPECT_TRUE(Near(At(200, 310), {0, 0, 0, 255})) << "beyond its width";
  EXPECT_GT(At(200, 480).r, 200) << "a particle at its place " << Show(At(200, 480));
  EXPECT_TRUE(Near(At(300, 100), {0, 0, 0, 255})) << "an invalid mesh draws nothing";
}

TEST_F(ShapesTest, RadialFillDrawsOnlyItsSweep) {
  Engine::GameObject* o = Place("Timer", {200, 300});
  o->rectTransform().SetSizeDelta({200, 200});
  auto* image = o->AddComponent<Engine::Image>();
  image->SetType(Engine::ImageType::Filled);
  image->SetFillMethod(Engine::FillMethod::Radial360);
  image->SetFillOrigin(2);  // from the top, clockwise
  image->SetFillAmount(0.25f);
  Draw();
  // The square covers x 100 to 300 and y 200 to 400, and each sample lies 60 pixels from its
  // centre along both axes, far from the edges of the sweep.
  EXPECT_TRUE(Near(At(260, 360), {255, 255, 255, 255}))
      << "upper right quarter is filled " << Show(At(260, 360));
  EXPECT_TRUE(Near(At(140, 360), {0, 0, 0, 255})) << "upper left is not";
  EXPECT_TRUE(Near(At(260, 240), {0, 0, 0, 255})) << "lower right is not";
}

}  // namespace
}  // namespace RenderTest
