#include "MainLoop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "GameContext.h"
#include "ScriptedDriver.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace Dev::Klondike {

void MainLoop::SetPaused(bool value) {
  if (value == paused) return;
  paused = value;
  if (GameContext* context = GameContext::Instance()) context->OnApplicationPause(paused);
}

void MainLoop::Run(int frameLimit, bool offscreen) {
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(1'000'000 / GameContext::target_frame_rate);
  auto last = Clock::now();
  for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
    if (!render.backend().PumpEvents(world)) break;
    driver.Step([this](std::size_t played) { SaveStepPicture(played); });
    if (offscreen && driver.Finished()) break;
    const auto now = Clock::now();
    world.Tick(std::chrono::duration<float>(now - last).count());
    last = now;
    // Offscreen, a frame is drawn only for a picture: nobody looks at the others.
    if (!offscreen) render.RenderFrame(world);
    const GameContext* context = GameContext::Instance();
    if (context && context->quitRequested) break;
    if (!offscreen) std::this_thread::sleep_until(now + frameTime);
  }
}

void MainLoop::SaveStepPicture(std::size_t played) const {
  if (!screenshotDir) return;
  char name[32];
  std::snprintf(name, sizeof name, "step_%03zu.png", played);
  render.RenderFrame(world);
  render.backend().SaveScreenshot(*screenshotDir / name);
}

}  // namespace Dev::Klondike
