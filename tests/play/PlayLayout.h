// The play screen's layouts as the art tool writes them, for the play screen's tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

inline std::string LayoutText(const std::string& file) {
  std::ifstream in(std::string(KLONDIKE_TEST_LAYOUTS) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The portrait or landscape layout built under the screen's object.
inline Engine::GameObject& LoadPlayLayout(Engine::World& world, Engine::GameObject& screen,
                                          bool portrait = true) {
  const std::string file = portrait ? "play.layout.json" : "play_land.layout.json";
  Engine::LayoutLoader loader(world);
  auto built = loader.Load(LayoutText(file), file, &screen);
  if (built) return *built.Value();
  return *world.CreateObject("EmptyLayout", &screen);
}

}  // namespace Dev::Klondike::Testing
