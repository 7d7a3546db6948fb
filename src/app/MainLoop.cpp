#include "MainLoop.h"

#include <cstdio>

#include "GameContext.h"
#include "ScriptedDriver.h"
#include "engine/FrameLoop.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace Dev::Klondike {

void MainLoop::SetPaused(bool value) {
  if (value == paused) return;
  paused = value;
  if (GameContext* context = GameContext::Instance()) context->OnApplicationPause(paused);
}

void MainLoop::Run(int frameLimit, bool offscreen) {
  // A window sleeps until something needs a frame and draws only what changed. Offscreen,
  // frames run at once on the fixed step and one is drawn only for a picture: nobody looks
  // at the others.
  Engine::FrameLoop frames(world, render, {.frameSeconds = 1.0 / GameContext::target_frame_rate});
  if (!offscreen) world.ambientRestAfter = GameContext::ambient_rest_seconds;
  for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
    if (!driver.Finished()) frames.RequestFrame();  // a script plays on without events
    if (!(offscreen ? render.backend().PumpEvents(world) : frames.WaitForFrame())) break;
    driver.Step([this](std::size_t played) { SaveStepPicture(played); });
    if (offscreen && driver.Finished()) break;
    if (offscreen) {
      world.Tick(0);
    } else {
      frames.RunFrame();
    }
    const GameContext* context = GameContext::Instance();
    if (context && context->quitRequested) break;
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
