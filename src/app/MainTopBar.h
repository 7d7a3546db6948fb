// Builds the main canvas's shared top bar (the settings, exit and theme corner buttons)
// from its layout in the screens bundle, inside the safe area, and hands its buttons to the
// canvas controller, which shows the ones each screen wants and wires their taps.
#pragma once

namespace Engine {
class GameObject;
}

namespace Dev::Klondike {

class CanvasController;
namespace Adaptive {
class AdaptiveMgr;
}

// Without its layout the bar stays empty (logged); the back key still leaves the map.
void BuildMainTopBar(Engine::GameObject& canvas, const Adaptive::AdaptiveMgr* adaptive,
                     CanvasController& controller);

}  // namespace Dev::Klondike
