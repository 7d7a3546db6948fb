// Shared set-up of the render tests: an offscreen render system at a small size, a world
// with fixed-step time and the same screen size, pictures made in memory and served as
// bundle assets, and pixel reads in screen coordinates (origin lower-left, as the engine).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/LayoutLoader.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace RenderTest {

using Engine::Rgba8;

inline Engine::Bytes SolidPng(int w, int h, Rgba8 color) {
  return Engine::ImageCodec::EncodePng(Engine::PixelImage(w, h, color)).Value();
}

// Left half one colour, right half another: shows flips and narrowing.
inline Engine::Bytes SplitPng(int w, int h, Rgba8 left, Rgba8 right) {
  Engine::PixelImage image(w, h, left);
  for (int y = 0; y < h; ++y) {
    for (int x = w / 2; x < w; ++x) image.Set(x, y, right);
  }
  return Engine::ImageCodec::EncodePng(image).Value();
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 600;

  void SetUp() override {
    system = Engine::RenderSystem::Create(
        Engine::BackendKind::Offscreen, {kWidth, kHeight},
        [this](std::string_view bundle, std::string_view path) { return Read(bundle, path); });
    ASSERT_NE(system, nullptr);
    system->renderer().clearColor = Engine::Color::Black();
  }

  Engine::IoResult<Engine::Bytes> Read(std::string_view bundle, std::string_view path) const {
    auto it = assets.find(std::string(bundle) + ":" + std::string(path));
    if (it == assets.end())
      return Engine::IoResult<Engine::Bytes>::Failure("missing " + std::string(path));
    return Engine::IoResult<Engine::Bytes>::Success(it->second);
  }
  void AddAsset(const std::string& bundle, const std::string& path, Engine::Bytes bytes) {
    assets[bundle + ":" + path] = std::move(bytes);
  }
  void AddAsset(const std::string& bundle, const std::string& path, const std::string& text) {
    AddAsset(bundle, path, Engine::Bytes(text.begin(), text.end()));
  }

  // Builds a layout (its root should carry the canvas) and draws one frame.
  Engine::GameObject* LoadLayout(const std::string& json) {
    Engine::LayoutOptions options;
    options.sprites = &system->sprites();
    options.defaultBundle = "test";
    Engine::LayoutLoader loader(world, options);
    auto built = loader.Load(json, "test.layout.json");
    EXPECT_TRUE(built.Ok()) << built.Error();
    lastWarnings = loader.warningCount();
    return built.Ok() ? built.Value() : nullptr;
  }

  // A root canvas of screen size with a constant scale of 1: design units are pixels.
  Engine::GameObject* PixelCanvas() {
    Engine::GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Engine::Canvas>();
    world.StepFrames(1);
    return root;
  }

  void Draw() {
    world.StepFrames(1);
    system->RenderFrame(world);
    frame = system->backend().ReadFrame();
  }

  // Screen point (origin lower-left) of the last frame.
  Rgba8 At(float x, float y) const {
    return frame.At(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
  }

  int CountDiffering(int x0, int y0, int x1, int y1, Rgba8 background) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        count += Near(At(static_cast<float>(x), static_cast<float>(y)), background, 30) ? 0 : 1;
    }
    return count;
  }

  Engine::World world{{.fixedStep = true, .screenSize = {kWidth, kHeight}}};
  std::unique_ptr<Engine::RenderSystem> system;
  std::map<std::string, Engine::Bytes> assets;
  Engine::PixelImage frame;
  int lastWarnings = 0;
};

}  // namespace RenderTest
