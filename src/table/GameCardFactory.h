// Builds a card object: the card's rectangle with its shadow, its picture and its
// highlight frame as children, drawn in that order, and the GameCard behaviour.
#pragma once

#include "GameCard.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Dev::Klondike {

GameCard& CreateGameCard(Engine::World& world, Engine::GameObject& cardPanel, Engine::Vector2 size);

}  // namespace Dev::Klondike
