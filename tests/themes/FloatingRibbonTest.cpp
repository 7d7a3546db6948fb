// The waving ribbons: the line's points from xRange down to 0, still at x = 0 and swinging
// yRange at the far end as game time goes; the mesh's grid, its triangles that tile it, its
// left column at rest and its right column riding the wave, and a copy with its own mesh.
#include <gtest/gtest.h>

#include "FloatingRibbon.h"
#include "FloatingRibbon2.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {
namespace {

TEST(FloatingRibbon, StillAtTheStartSwingingAtTheEnd) {
  Engine::World world({.fixedStep = true});
  Engine::GameObject* object = world.CreateObject("ribbon");
  object->SetActive(false);
  auto* ribbon = object->AddComponent<FloatingRibbon>();
  ribbon->positionCount = 5;
  ribbon->xRange = 200;
  ribbon->yRange = 30;
  ribbon->speed = 0.5f;
  object->SetActive(true);
  const auto& points = object->GetComponent<Engine::LineRenderer>()->points;
  ASSERT_EQ(points.size(), 5u);
  struct Case {
    float t;  // elapsed × speed
    float endY, middleY;
  };
  // At x = 200: 30 sin((1 + t)π); at x = 100: 15 sin((0.5 + t)π).
  for (const Case& c : {Case{0, 0, 15}, Case{0.5f, -30, 0}, Case{1, 0, -15}, Case{1.5f, 30, 0}}) {
    ribbon->Wave(c.t);
    EXPECT_FLOAT_EQ(points[0].x, 200);
    EXPECT_NEAR(points[0].y, c.endY, 1e-3f) << c.t;
    EXPECT_FLOAT_EQ(points[2].x, 100);
    EXPECT_NEAR(points[2].y, c.middleY, 1e-3f) << c.t;
    EXPECT_FLOAT_EQ(points[4].x, 0);
    EXPECT_NEAR(points[4].y, 0, 1e-4f) << c.t;
  }
  // One second of game time at speed 0.5 is t = 0.5.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(points[0].y, -30, 0.5f);
}

TEST(FloatingRibbon2, GridTiledByTrianglesWavingFromTheLeftEdge) {
  Engine::World world({.fixedStep = true});
  Engine::GameObject* object = world.CreateObject("ribbon");
  object->SetActive(false);
  auto* ribbon = object->AddComponent<FloatingRibbon2>();
  ribbon->textureWidth = 35;  // whole cells only: 3 across
  ribbon->textureHeight = 20;
  ribbon->sampleRate = 10;
  object->SetActive(true);
  ASSERT_EQ(ribbon->xVerticeCount, 3);
  ASSERT_EQ(ribbon->yVerticeCount, 2);
  const Engine::Mesh& mesh = *ribbon->mesh();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  ASSERT_EQ(mesh.triangles.size(), 3u * 2 * 2 * 3);
  EXPECT_TRUE(mesh.IsValid());
  EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>()->mesh.get(), &mesh);
  // The first cell's two triangles, and the picture stretched over the whole grid.
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
            (std::vector<std::uint32_t>{0, 4, 1, 1, 4, 5}));
  EXPECT_EQ(mesh.uvs[11], (Engine::Vector2{1, 1}));
  // Vertex (column 3, row 1): y = 10 (1 × 2 × sin((t + 1)π) + 1).
  for (const auto& [t, y] :
       std::vector<std::pair<float, float>>{{0, 10}, {0.5f, -10}, {1.5f, 30}}) {
    ribbon->Wave(t);
    EXPECT_NEAR(mesh.vertices[7].x, 30, 1e-4f);
    EXPECT_NEAR(mesh.vertices[7].y, y, 1e-3f) << t;
    EXPECT_NEAR(mesh.vertices[4].y, 10, 1e-4f) << "the left column stays " << t;
  }
  Engine::GameObject* copy = world.Instantiate(*object);
  const auto* copied = copy->GetComponent<FloatingRibbon2>();
  ASSERT_NE(copied->mesh(), nullptr);
  EXPECT_NE(copied->mesh(), &mesh) << "a copy waves its own mesh";
}

}  // namespace
}  // namespace Dev::Klondike::Testing
