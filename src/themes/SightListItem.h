// One thumbnail of the theme list's sight grid: the sight's small picture once its theme's
// bundle is open (the template's placeholder until then), hidden behind a lock while the
// sight is locked. Binds its children by name ("img", "lockImg") and the button on its own
// object. Borrows the card theme for the picture. Main thread only.
#pragma once

#include <memory>

#include "GameBehaviour.h"
#include "GameTheme.h"
#include "engine/Button.h"
#include "engine/Image.h"

namespace Dev::Klondike {

class SightListItem : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<SightListItem>(); }

  void SetSight(const Sight* sight, const GameTheme* theme);
  void UpdateItem();
  // Switches between the picture and the lock; the picture stays as it is.
  void SetLock(bool isLock);

  Engine::Button* btn = nullptr;
  Engine::Image* img = nullptr;
  Engine::Image* lockImg = nullptr;
  const Sight* sight = nullptr;
  bool isDefaultSprite = true;

 protected:
  void Awake() override;

 private:
  const GameTheme* gameTheme = nullptr;
  std::shared_ptr<const Engine::Sprite> defaultSprite;  // the template's placeholder
};

}  // namespace Dev::Klondike
