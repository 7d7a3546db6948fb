// The game's three scenes on the engine's scene manager: "Splash" (the game context and
// the progress bar), "Home" (the main canvas with its four screens, the shared top bar
// and the dialog layer) and "SingleGame" (the same canvas, opening on the play screen).
#pragma once

#include <string>
#include <vector>

#include "CanvasController.h"
#include "engine/SafeArea.h"

namespace Engine {
class SceneManager;
class SpriteRegistry;
}  // namespace Engine

namespace Zara::Dev {
class AudioCenter;
}

namespace Dev::Klondike {

struct SceneAssets {
  Engine::SpriteRegistry* sprites = nullptr;  // none: nothing is drawn
  std::string themeConfigTxt;
  std::string levelInfoTxt;
  std::string levelInfoTxt_experiment;
  FirstDealRequest firstDeal;
  std::optional<Engine::SafeAreaInsets> safeArea;
  std::string firstScene = "Home";                // what the splash leads to
  Zara::Dev::AudioCenter* audioCenter = nullptr;  // none: silence; outlives the scenes
};

// The factories keep a copy of the assets; sprites must outlive the scenes.
void RegisterScenes(Engine::SceneManager& scenes, const SceneAssets& assets);

}  // namespace Dev::Klondike
