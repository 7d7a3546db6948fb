// A sight's stop on the tour map: its round picture in a frame, an info badge while the
// sight is open and a lock while it is not, and the unlock animation the map plays when
// the sight is reached. The picture comes from the theme through roundPicture; without one
// the theme's placeholder stays. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "BaseMapItem.h"
#include "MapSkin.h"
#include "Sight.h"
#include "engine/Image.h"

namespace Dev::Klondike::UI {

class SightItem : public BaseMapItem {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<SightItem>(); }

  static constexpr float size = 210.0f;
  // The sight's round picture from the current theme; none while it is not there.
  static inline std::function<MapSkin::SpritePtr(const Sight&)> roundPicture;

  static SightItem& Create(Engine::GameObject& parent, Engine::Vector2 pos, const MapSkin& skin);

  void SetSight(Sight* value);
  // Waits, fades the lock away, shows the info badge, waits, then calls onComplete.
  void StartUnlockAnim(std::function<void()> onComplete);

  Engine::Image* img = nullptr;
  Engine::Image* infoImg = nullptr;
  Engine::Image* lockImg = nullptr;
  Sight* sight = nullptr;
  bool isDefaultSprite = true;
  MapSkin::SpritePtr defaultSprite;

 private:
  void ShowLock(bool locked);
};

}  // namespace Dev::Klondike::UI
