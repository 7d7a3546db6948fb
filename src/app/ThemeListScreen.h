// Builds the theme list screen under the main canvas from its layout in the screens
// bundle and wires it to the game: the card theme and the catalogue, the map it leads to,
// and the table's cards redrawn when the player picks other faces or another back.
#pragma once

namespace Engine {
class GameObject;
}

namespace Dev::Klondike {

class CanvasController;
class ThemeListController;

// Hidden until shown; a screen without its layout still switches (and is logged).
ThemeListController* BuildThemeListScreen(Engine::GameObject& canvas, CanvasController& controller);

}  // namespace Dev::Klondike
