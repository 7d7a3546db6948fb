// Builds a card object: the card's rectangle with its shadow, its highlight frame and its
// picture as children, drawn in that order, and the GameCard behaviour.
#pragma once

#include "GameCard.h"
#include "engine/Image.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Dev::Klondike {

GameCard& CreateGameCard(Engine::World& world, Engine::GameObject& cardPanel, Engine::Vector2 size);

// A picture filling its parent, grown by margin on every side (a card's shadow, face or glow).
Engine::Image& CreateCardLayer(Engine::World& world, Engine::GameObject& parent, const char* name,
                               float margin, bool touchable);

}  // namespace Dev::Klondike
