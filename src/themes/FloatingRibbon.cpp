/*
 * Bends a line into a moving wave. Awake spreads the points along x once, and Update then changes
 * only their y from the accumulated game time. RegisterLayoutReader lets a layout create the
 * ribbon together with its line.
 */
#include "FloatingRibbon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/LayoutFields.h"
#include "engine/LayoutLoader.h"
#include "engine/World.h"

namespace Dev::Klondike {

void FloatingRibbon::RegisterLayoutReader(Engine::LayoutLoader& loader) {
  loader.RegisterComponent(
      "FloatingRibbon",
      [](Engine::GameObject& object, Engine::LayoutFields& fields, Engine::LayoutLoader&) {
        auto* line = object.AddComponent<Engine::LineRenderer>();
        line->width = fields.Float("width", line->width, {0, 256});
        line->color = fields.ColorOf("color", line->color);
        auto* ribbon = object.AddComponent<FloatingRibbon>();
        ribbon->positionCount = fields.Int("positionCount", ribbon->positionCount, {2, 1000});
        ribbon->xRange = fields.Float("xRange", ribbon->xRange);
        ribbon->yRange = fields.Float("yRange", ribbon->yRange);
        ribbon->startOffset = fields.Float("startOffset", ribbon->startOffset);
        ribbon->speed = fields.Float("speed", ribbon->speed);
        ribbon->multi = fields.Float("multi", ribbon->multi);
      });
}

void FloatingRibbon::Awake() {
  line = gameObject()->GetComponent<Engine::LineRenderer>();
  if (!line) line = gameObject()->AddComponent<Engine::LineRenderer>();
  // At least two points, because the spacing divides by count - 1; the defaults, 20 points over
  // 100, sit about 5.26 apart.
  const int count = std::max(positionCount, 2);
  line->points.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i)
    line->points[static_cast<std::size_t>(i)].x =
        xRange - xRange * static_cast<float>(i) / static_cast<float>(count - 1);
  Wave(0);
}

void FloatingRibbon::Update() {
  elapsed += world().clock().deltaTime();
  Wave(elapsed * speed);
}

// Height is worked out afresh from x and t, so no error builds up in the points. The sine repeats
// every 2 units of t. At x = 50 of 100, with yRange 10, multi 1 and no offset, t = 0 gives 10 *
// 0.5 * sin(pi / 2) = 5.
void FloatingRibbon::Wave(float t) {
  if (!line || xRange == 0) return;
  for (Engine::Vector2& point : line->points)
    point.y = yRange * (point.x / xRange) *
              std::sin(((point.x + startOffset) * multi / xRange + t) * std::numbers::pi_v<float>);
  world().MarkVisualChange();
}

}  // namespace Dev::Klondike
