/*
 * Polls rather than subscribes: each late update recomputes the safe rectangle and returns early
 * while all four values match the remembered copy, so the event goes out once per change.
 */
#include "AdaptiveMgr.h"

#include "GameEvents.h"
#include "RulesLog.h"
#include "engine/World.h"

namespace Dev::Klondike::Adaptive {

Engine::Rect AdaptiveMgr::SafeRect() const {
  const Engine::Vector2 screen = world().screenSize();
  return safeArea.Compute(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

float AdaptiveMgr::RightGap() const {
  const Engine::Rect safe = SafeRect();
  return world().screenSize().x - (safe.x + safe.width);
}

// The origin is the lower left, so the top gap is what remains above the rectangle: height 2000, y
// 60 and safe height 1850 leave 90.
float AdaptiveMgr::TopGap() const {
  const Engine::Rect safe = SafeRect();
  return world().screenSize().y - (safe.y + safe.height);
}

void AdaptiveMgr::LateUpdate() {
  const Engine::Rect safe = SafeRect();
  if (safe.x == remembered.x && safe.y == remembered.y && safe.width == remembered.width &&
      safe.height == remembered.height) {
    return;
  }
  // Stored before the dispatch, so a listener that reads Remembered() finds the new rectangle.
  remembered = safe;
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(
      Zara::Dev::Framework::ScreenSafeAreaChangeEvt{});
  Log("safe area " + std::to_string(safe.x) + "," + std::to_string(safe.y) + " " +
      std::to_string(safe.width) + "x" + std::to_string(safe.height));
}

}  // namespace Dev::Klondike::Adaptive
