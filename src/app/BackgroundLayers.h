// Builds the background manager's object for the home scene: a root canvas below the main
// canvas with the home layer, the sight layer's two slots, and the fog and bird players
// with their templates made from the interface kit's pictures.
#pragma once

#include <string>

namespace Engine {
class SceneBuild;
class SpriteRegistry;
}  // namespace Engine

namespace Dev::Klondike {

class GameTheme;

// Drawn beneath every canvas of sorting order above this.
constexpr int background_sorting_order = -100;

// animationTable: the JSON table of which animations play over which picture.
void BuildBackgroundLayers(Engine::SceneBuild& build, Engine::SpriteRegistry* sprites,
                           GameTheme* theme, std::string animationTable);

}  // namespace Dev::Klondike
