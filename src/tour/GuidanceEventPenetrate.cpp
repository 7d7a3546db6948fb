/*
 * Answers the layer's hit test: false inside either non-null target, so the touch falls through,
 * and true elsewhere.
 */
#include "GuidanceEventPenetrate.h"

namespace Dev::Klondike::UI {

bool GuidanceEventPenetrate::IsRaycastLocationValid(Engine::Vector2 screenPoint) const {
  for (const Engine::RectTransform* rect : {target, target2}) {
    if (rect && rect->ContainsScreenPoint(screenPoint)) return false;
  }
  return true;
}

}  // namespace Dev::Klondike::UI
