// How the engine says no: a call it refuses (a cycle in the tree, an unknown scene, a routine
// on an inactive object, ...) reports one line naming the objects, why, and what to do
// instead. The line goes to the handler the program installs (the engine's log does so when
// it is linked); without one it goes to standard error. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

using RefusalHandler = std::function<void(std::string_view)>;

// Replaces the handler; an empty one restores standard error. Returns the previous handler.
RefusalHandler SetRefusalHandler(RefusalHandler handler);

// "<call> refused: <why>. <what to do instead>."
void Refuse(std::string_view call, std::string_view why, std::string_view instead);

// 'Name' of the object for a refusal line, or "nothing" for none.
std::string Describe(const GameObject* object);

}  // namespace Engine
