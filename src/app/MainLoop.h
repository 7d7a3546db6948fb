// The program's frame loop: the window's events, the script, one tick of the world and
// the drawing, with the window's focus mapped onto the application's pause and resume.
// Offscreen, game time is the fixed step and frames are drawn only for pictures; in a
// window, it is the measured frame. Ends when the window closes, the game quits, an
// offscreen script is done, or at the frame limit. Main thread only.
#pragma once

#include <filesystem>
#include <optional>

namespace Engine {
class RenderSystem;
class World;
}  // namespace Engine

namespace Dev::Klondike {

class ScriptedDriver;

class MainLoop {
 public:
  MainLoop(Engine::World& world, Engine::RenderSystem& render, ScriptedDriver& driver)
      : world(world), render(render), driver(driver) {}

  // A limit of 0 runs until the window closes (offscreen: until the script is done).
  void Run(int frameLimit, bool offscreen);
  void SetPaused(bool paused);

  std::optional<std::filesystem::path> screenshotDir;  // a picture after each scripted step

 private:
  void SaveStepPicture(std::size_t played) const;

  Engine::World& world;
  Engine::RenderSystem& render;
  ScriptedDriver& driver;
  bool paused = false;
};

}  // namespace Dev::Klondike
