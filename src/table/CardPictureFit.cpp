#include "CardPictureFit.h"

#include <cmath>

#include "GameCard.h"
#include "engine/World.h"

namespace Dev::Klondike {

float CardPictureFit::ShownWidth() const {
  if (!table || !table->layoutResolve || !table->cardPanel) return 0.0f;
  const Engine::Vector2 across = table->cardPanel->rectTransform().localToWorld().ApplyVector(
      {table->layoutResolve->cardSize.x, 0.0f});
  return std::round(std::hypot(across.x, across.y));
}

void CardPictureFit::LateUpdate() {
  const float width = ShownWidth();
  if (width <= 0.0f || width == fitted || width == waitingFor) return;
  if (fitted == 0.0f) return Fit(width);
  StopRoutine(settling);
  waitingFor = width;
  settling = StartRoutine(FitWhenSettled(width));
}

Engine::Routine CardPictureFit::FitWhenSettled(float width) {
  co_await Engine::WaitUnscaled(settle_seconds);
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
