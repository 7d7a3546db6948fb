// What the sight pictures need from this desktop: the album and wallpaper stand-in (the
// pictures folder and GNOME's background setting), the renderer's textures for reading a
// picture back, and the way from the victory dialog to a sight's details. Owns the stand-in
// and plugs it in; reports the files saved. Lives inside the world's lifetime; main thread.
#pragma once

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "DesktopWallpaperBridge.h"

namespace Engine {
class TaskQueue;
class TextureStore;
}  // namespace Engine

namespace Dev::Klondike {

class SightPictureServices {
 public:
  SightPictureServices(Engine::TaskQueue& mainLoop, Engine::TextureStore& textures);
  ~SightPictureServices();
  SightPictureServices(const SightPictureServices&) = delete;
  SightPictureServices& operator=(const SightPictureServices&) = delete;

  // "saved": the pictures written this run.
  void AddToReport(nlohmann::ordered_json& report) const;

 private:
  // The desktop's answer may come after the main loop is gone; it is dropped then.
  struct MainLoopGate {
    std::mutex mutex;
    Engine::TaskQueue* queue = nullptr;
  };

  std::shared_ptr<MainLoopGate> gate;
  Zara::Dev::DesktopWallpaperBridge bridge;
};

}  // namespace Dev::Klondike
