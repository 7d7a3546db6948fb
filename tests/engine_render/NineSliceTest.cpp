// A nine-sliced panel drawn at fractional canvas scales: its slices meet without a seam and
// no texel from beside its region in the picture bleeds in.
#include <cmath>

#include "RenderFixture.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRegistry.h"

namespace RenderTest {
namespace {

constexpr int kAtlasSize = 60;
constexpr int kRegionAt = 10;
constexpr int kRegionSize = 40;
constexpr int kGreen = 120;  // constant across the panel; gaps and bleeding lose it

// The panel's picture shades from top to bottom only, so every row of it is one colour.
Rgba8 PanelColour(int row) {
  return {static_cast<std::uint8_t>(60 + 3 * row), kGreen, static_cast<std::uint8_t>(200 - 3 * row),
          255};
}

// The panel in a region of a larger picture framed in magenta.
Engine::Bytes AtlasPng() {
  Engine::PixelImage atlas(kAtlasSize, kAtlasSize, {255, 0, 255, 255});
  for (int y = 0; y < kRegionSize; ++y) {
    for (int x = 0; x < kRegionSize; ++x) atlas.Set(kRegionAt + x, kRegionAt + y, PanelColour(y));
  }
  return Engine::ImageCodec::EncodePng(atlas).Value();
}

class NineSliceTest : public RenderFixture {
 protected:
  struct Device {
    int x0, y0, x1, y1;  // screen pixels, origin lower-left
  };

  // Draws the panel at design units `at` and `size` on a canvas of the given scale and
  // returns the pixels it should cover, one pixel in from each edge.
  Device DrawPanel(float scale, Engine::Vector2 at, Engine::Vector2 size) {
    AddAsset("test", "ui/atlas.png", AtlasPng());
    AddAsset("test", "ui/atlas.png.json",
             std::string(R"({"sprites": [{"name": "panel", "rect": [10, 10, 40, 40],
                              "border": [12, 12, 12, 12]}]})"));
    if (root != nullptr) world.Destroy(root);
    root = world.CreateObject("Canvas");
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->scaleMode = Engine::ScaleMode::ConstantPixelSize;
    scaler->constantScaleFactor = scale;
    Engine::GameObject* panel = world.CreateObject("Panel", root);
    panel->rectTransform().SetAnchors({0, 0}, {0, 0});
    panel->rectTransform().SetPivot({0, 0});
    panel->rectTransform().SetAnchoredPosition(at);
    panel->rectTransform().SetSizeDelta(size);
    auto* image = panel->AddComponent<Engine::Image>();
    image->SetSprite(system->sprites().Get("test", "ui/atlas.png#panel"));
    image->SetType(Engine::ImageType::Sliced);
    Draw();
    return {static_cast<int>(std::ceil(at.x * scale)) + 1,
            static_cast<int>(std::ceil(at.y * scale)) + 1,
            static_cast<int>(std::floor((at.x + size.x) * scale)) - 1,
            static_cast<int>(std::floor((at.y + size.y) * scale)) - 1};
  }

  Engine::GameObject* root = nullptr;
};

TEST_F(NineSliceTest, SlicesMeetWithoutSeamsAtFractionalScales) {
  struct Case {
    float scale;
    Engine::Vector2 at, size;
  };
  const Case cases[] = {
      {0.73f, {53.3f, 41.7f}, {301.7f, 187.3f}},
      {1.37f, {20.55f, 33.1f}, {180.9f, 121.45f}},
      {1.5f, {11.0f, 21.0f}, {151.0f, 99.0f}},  // edges on half pixels
      {2.61f, {7.7f, 9.9f}, {101.3f, 87.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    const Device d = DrawPanel(c.scale, c.at, c.size);
    ASSERT_GT(d.x1 - d.x0, 20);
    ASSERT_GT(d.y1 - d.y0, 20);
    // Up to this many colour steps between rows: the picture's own shading at this scale.
    const int rowStep = static_cast<int>(std::ceil(3.0f / std::min(c.scale, 1.0f))) + 3;
    int faults = 0;
    for (int y = d.y0; y < d.y1 && faults < 5; ++y) {
      const Rgba8 first = At(static_cast<float>(d.x0), static_cast<float>(y));
      if (y > d.y0) {
        const Rgba8 below = At(static_cast<float>(d.x0), static_cast<float>(y - 1));
        if (std::abs(first.r - below.r) > rowStep) {
          ADD_FAILURE() << "row " << y << " jumps from " << Show(below) << " to " << Show(first);
          ++faults;
        }
      }
      for (int x = d.x0; x < d.x1; ++x) {
        const Rgba8 p = At(static_cast<float>(x), static_cast<float>(y));
        if (std::abs(p.g - kGreen) > 3 || !Near(p, first, 3)) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << Show(p) << ", its row "
                        << Show(first);
          ++faults;
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace RenderTest
