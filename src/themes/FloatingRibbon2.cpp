/*
 * Waves a picture by moving the vertices of a grid laid over it. Awake builds the mesh once and
 * shares it with the renderer, and Update rewrites the vertex positions from game time while the
 * texture coordinates and triangles stay put. Wave relies on the vertex order and cell counts set
 * by BuildMesh.
 */
#include "FloatingRibbon2.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/LayoutFields.h"
#include "engine/LayoutLoader.h"
#include "engine/World.h"

namespace Dev::Klondike {

void FloatingRibbon2::RegisterLayoutReader(Engine::LayoutLoader& loader) {
  loader.RegisterComponent(
      "FloatingRibbon2",
      [](Engine::GameObject& object, Engine::LayoutFields& fields, Engine::LayoutLoader& from) {
        auto* renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer->sprite = from.ResolveSprite(fields, "sprite");
        auto* ribbon = object.AddComponent<FloatingRibbon2>();
        ribbon->textureWidth = fields.Float("textureWidth", ribbon->textureWidth, {1, 8192});
        ribbon->textureHeight = fields.Float("textureHeight", ribbon->textureHeight, {1, 8192});
        ribbon->sampleRate = fields.Float("sampleRate", ribbon->sampleRate, {1, 1024});
        ribbon->yRatio = fields.Float("yRatio", ribbon->yRatio);
        ribbon->xRatio = fields.Float("xRatio", ribbon->xRatio);
        ribbon->speed = fields.Float("speed", ribbon->speed);
        ribbon->xOffsetRatio = fields.Float("xOffsetRatio", ribbon->xOffsetRatio);
      });
}

// Copies the settings only. A plain member copy would share one mesh between both ribbons, so one
// would bend the other. A new setting must be added here, or clones take its default.
FloatingRibbon2::FloatingRibbon2(const FloatingRibbon2& other)
    : GameBehaviour(other),
      textureWidth(other.textureWidth),
      textureHeight(other.textureHeight),
      sampleRate(other.sampleRate),
      yRatio(other.yRatio),
      xRatio(other.xRatio),
      speed(other.speed),
      xOffsetRatio(other.xOffsetRatio) {}

void FloatingRibbon2::Awake() {
  renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<Engine::MeshRenderer>();
  BuildMesh();
  Wave(0);
}

void FloatingRibbon2::Update() {
  elapsed += world().clock().deltaTime();
  Wave(elapsed * speed);
}

void FloatingRibbon2::BuildMesh() {
  // Without a positive cell size no mesh is made, and Wave then does nothing.
  if (sampleRate <= 0) return;
  // Cells are whole, so 105 units at 10 a cell give 10 cells and a mesh 100 wide; the texture
  // coordinates still span the whole picture.
  xVerticeCount = std::max(1, static_cast<int>(textureWidth / sampleRate));
  yVerticeCount = std::max(1, static_cast<int>(textureHeight / sampleRate));
  const int columns = xVerticeCount + 1, rows = yVerticeCount + 1;
  mesh_ = std::make_shared<Engine::Mesh>();
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      mesh_->vertices.push_back(
          {sampleRate * static_cast<float>(j), sampleRate * static_cast<float>(i)});
      mesh_->uvs.push_back({static_cast<float>(j) / static_cast<float>(xVerticeCount),
                            static_cast<float>(i) / static_cast<float>(yVerticeCount)});
    }
  }
  for (int r = 0; r < yVerticeCount; ++r) {
    for (int c = 0; c < xVerticeCount; ++c) {
      // The corner a + across lies one row on from a. With 11 columns the first cell gives the
      // triangles 0, 11, 1 and 1, 11, 12.
      const auto a = static_cast<std::uint32_t>(r * columns + c);
      const auto across = static_cast<std::uint32_t>(columns);
      mesh_->triangles.insert(mesh_->triangles.end(),
                              {a, a + across, a + 1, a + 1, a + across, a + across + 1});
    }
  }
  renderer->mesh = mesh_;
}

void FloatingRibbon2::Wave(float t) {
  if (!mesh_) return;
  const int columns = xVerticeCount + 1;
  for (std::size_t k = 0; k < mesh_->vertices.size(); ++k) {
    // Vertices were stored row by row: with 11 columns, k = 25 is column 3 of row 2.
    const float j = static_cast<float>(static_cast<int>(k) % columns);
    const float i = static_cast<float>(static_cast<int>(k) / columns);
    const float along = j / static_cast<float>(xVerticeCount);
    // The lift is in cells and grows with along, so column 0 stays still; at the defaults the
    // right edge moves up to 10 cells, or 100 units, each way.
    const float lift =
        along * yRatio * static_cast<float>(yVerticeCount) *
        std::sin((t + xRatio * (xOffsetRatio + 1) * along) * std::numbers::pi_v<float>);
    mesh_->vertices[k] = {sampleRate * j, sampleRate * (lift + i)};
  }
  world().MarkVisualChange();
}

}  // namespace Dev::Klondike
