// A trail drawn between map stops: a polyline of straight strips, shown from its start up
// to a share of its whole length (the fill amount), so the tour's last cell can end its
// trail at its last stop. Owns its strip objects. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace Engine {
class Image;
}

namespace Dev::Klondike::UI {

class MapPath : public Engine::Behaviour {
 public:
  // Copies carry no strips: a path is built where it is used.
  std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MapPath>(); }

  static constexpr float width = 30.0f;

  // A path object under parent through points (parent's local units), drawn with sprite.
  static MapPath& Create(Engine::GameObject& parent, const char* name,
                         const std::vector<Engine::Vector2>& points,
                         std::shared_ptr<const Engine::Sprite> sprite);

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  std::vector<Engine::Image*> strips;
  std::vector<float> lengths;
  float fillAmount_ = 1.0f;
};

}  // namespace Dev::Klondike::UI
