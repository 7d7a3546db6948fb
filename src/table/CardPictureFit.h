// Keeps the card pictures at the size the table shows its cards: drawn one to one they are
// crisper than a large sheet scaled down while drawing, and far smaller in memory. The first
// size is taken as soon as no card moves; a later one once the window has also stopped
// changing for a moment, so a window dragged wider is not made again at every step. Lives on the
// card panel beside the table controller; tells the card pictures the table uses. Main thread only.
#pragma once

#include "EasyBehaviour.h"
#include "PlayGameScene.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace Dev::Klondike {

class CardPictureFit : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CardPictureFit>(); }

  static constexpr float settle_seconds = 0.3f;

  PlayGameScene* table = nullptr;

  // Pixels a card is wide on screen now; 0 before the table is laid out.
  float ShownWidth() const;
  // The width the pictures were last made for.
  float fittedWidth() const { return fitted; }

 protected:
  void LateUpdate() override;

 private:
  void Fit(float width);
  Engine::Routine FitWhenSettled(float width, float settle);

  float fitted = 0.0f;
  float waitingFor = 0.0f;
  Engine::RoutineHandle settling;
};

}  // namespace Dev::Klondike
