// A layout file of a screen or dialog: built into a headless world, then a frame run.
#include "FuzzInput.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  Engine::World world({.fixedStep = true});
  Engine::LayoutLoader loader(world, {});
  loader.Load(Fuzz::Text(data, size), "fuzz.layout.json");
  world.StepFrames(1);
  return 0;
}
