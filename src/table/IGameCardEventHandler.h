// What a card object reports about the touches on it and its moves. The table controller
// registers first on every card, the play screen after it.
#pragma once

#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace Dev::Klondike {

class GameCard;

class IGameCardEventHandler {
 public:
  virtual ~IGameCardEventHandler() = default;
  // The card was pressed or released and its highlight may have changed.
  virtual void OnSelectChange(GameCard&) {}
  // A drag began; delta is the pointer's movement in screen pixels.
  virtual void OnBeginDrag(GameCard&, Engine::Vector3) {}
  virtual void OnDrag(GameCard&, Engine::Vector3) {}
  // Released after a drag, or without one (a tap).
  virtual void OnUpWithDrag(GameCard&) {}
  virtual void OnUpWithNoDrag(GameCard&) {}
  // A move began towards pos with the given animation (none for the deal move).
  virtual void OnCardMove(GameCard&, Engine::Vector3, const Engine::Tween*) {}
  virtual void OnMoveComplete(GameCard&) {}
};

}  // namespace Dev::Klondike
