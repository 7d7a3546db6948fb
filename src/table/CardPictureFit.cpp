/*
 * Measures the shown card width every late update and starts a delayed routine when it differs
 * from both the fitted and the awaited width. That routine waits for the table to be idle, then
 * has the pictures made.
 */
#include "CardPictureFit.h"

#include <cmath>

#include "GameCard.h"
#include "engine/World.h"

namespace Dev::Klondike {

float CardPictureFit::ShownWidth() const {
  if (!table || !table->layoutResolve || !table->cardPanel) return 0.0f;
  // The length of the transformed vector counts the panel's scale but not its rotation; rounding
  // stops tiny fractions from looking like a new width.
  const Engine::Vector2 across = table->cardPanel->rectTransform().localToWorld().ApplyVector(
      {table->layoutResolve->cardSize.x, 0.0f});
  return std::round(std::hypot(across.x, across.y));
}

void CardPictureFit::LateUpdate() {
  const float width = ShownWidth();
  if (width <= 0.0f || width == fitted || width == waitingFor) return;
  // Stopping the older routine restarts the wait: at 100, then 120, then 130 within the settle
  // time, only 130 is fitted.
  StopRoutine(settling);
  waitingFor = width;
  settling = StartRoutine(FitWhenSettled(width, fitted > 0.0f ? settle_seconds : 0.0f));
}

Engine::Routine CardPictureFit::FitWhenSettled(float width, float settle) {
  if (settle > 0.0f) co_await Engine::WaitUnscaled(settle);
  // Making the pictures takes a moment: not while a card is held or on its way.
  co_await Engine::WaitUntil([this] { return !table || !table->IsBusy(); });
  Fit(width);
}

void CardPictureFit::Fit(float width) {
  fitted = width;
  waitingFor = 0.0f;
  if (!GameCard::pictures) return;
  GameCard::pictures->ShowAtWidth(width);
  world().MarkVisualChange();
}

}  // namespace Dev::Klondike
