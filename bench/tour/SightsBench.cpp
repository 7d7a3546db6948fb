#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DesktopWallpaperBridge.h"
#include "PlaneAnimationDialog.h"
#include "Sight.h"
#include "Sprite2Bitmap.h"
#include "TempFolder.h"
#include "TourDialogs.h"
#include "engine/ImageCodec.h"
#include "engine/RenderSystem.h"
#include "engine/TextureStore.h"

namespace Dev::Klondike {
namespace {

// One frame of the flight at its busiest (the trails full, each puff moved back by the
// plane's motion and faded), over a 1080 x 1920 canvas, without drawing.
void BM_PlaneFlightFrame(benchmark::State& state) {
  Testing::TourDialogs tour;
  tour.Offer(UI::PlaneAnimationDialog::bundle_name);
  Sight sight;
  UI::PlaneAnimationDialog* plane = UI::PlaneAnimationDialog::Build();
  plane->SetSight(sight);
  tour.world.StepSeconds(2.0f);
  int puffs = 0;
  for (const auto* trail : plane->planeAnimation->particles) puffs += trail->particleCount();
  for (auto _ : state) {
    tour.world.StepFrames(1);
    // Stay in the middle of the flight: the plane never lands while measured.
    if (!plane->planeAnimation->Flying()) state.SkipWithError("the plane landed");
  }
  state.counters["puffs"] = puffs;
}
BENCHMARK(BM_PlaneFlightFrame)->Iterations(60);

// A large sight picture as a texture of the software renderer.
struct LargePicture {
  LargePicture() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    system = Engine::RenderSystem::Create(
        Engine::BackendKind::Offscreen, {64, 64}, [](std::string_view, std::string_view) {
          return Engine::IoResult<Engine::Bytes>::Failure("no bundles");
        });
    Engine::PixelImage pixels(1080, 1920);
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x)
        pixels.Set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
    }
    sprite.name = "large";
    sprite.textureId = system->textures().Add(pixels, "large");
    sprite.textureRect = Engine::Rect(0, 0, 1080, 1920);
    Sprite2Bitmap::textures = &system->textures();
  }
  ~LargePicture() { Sprite2Bitmap::textures = nullptr; }

  std::unique_ptr<Engine::RenderSystem> system;
  Engine::Sprite sprite;
};

void BM_ReadBackLargePicture(benchmark::State& state) {
  LargePicture picture;
  for (auto _ : state) benchmark::DoNotOptimize(Sprite2Bitmap::DeCompress(picture.sprite));
}
BENCHMARK(BM_ReadBackLargePicture)->Unit(benchmark::kMillisecond);

void BM_EncodeLargePictureAsJpeg(benchmark::State& state) {
  LargePicture picture;
  const Engine::PixelImage pixels = Sprite2Bitmap::DeCompress(picture.sprite);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto jpeg = Engine::ImageCodec::EncodeJpeg(pixels, Sprite2Bitmap::jpeg_quality);
    bytes = jpeg ? jpeg.Value().size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLargePictureAsJpeg)->Unit(benchmark::kMillisecond);

// Read back, encode, write whole and flushed, into the album's folder.
void BM_SaveLargePicture(benchmark::State& state) {
  LargePicture picture;
  EngineIoTest::TempFolder temp;
  Zara::Dev::DesktopWallpaperBridge bridge(
      temp / "klondike", Zara::Dev::GnomeBackground([](std::function<void()> a) { a(); }, ""));
  Sprite2Bitmap::bridge = &bridge;
  bool saved = true;
  for (auto _ : state)
    Sprite2Bitmap::Save(picture.sprite, "large", [&saved](bool ok) { saved = saved && ok; });
  Sprite2Bitmap::bridge = nullptr;
  if (!saved) state.SkipWithError("a save failed");
}
BENCHMARK(BM_SaveLargePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Dev::Klondike
