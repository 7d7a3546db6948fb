// Builds a screen's part (the play screen, the theme list, the top bar) from its layout file
// in the screens' bundle, with the dialogs' sprites and fonts. One way for every screen, so a
// missing bundle or a broken file is reported alike. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"

namespace Dev::Klondike {

inline constexpr const char* screens_bundle = "screens";

// The layout built under parent; none, the reason logged under what, when the bundle or
// the file cannot give it. readers registers the components only this layout uses.
Engine::GameObject* LoadScreenLayout(
    Engine::GameObject& parent, std::string_view file, std::string_view what,
    const std::function<void(Engine::LayoutLoader&)>& readers = {});

}  // namespace Dev::Klondike
