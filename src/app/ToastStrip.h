// The desktop's toast: one line of text on a dark strip near the bottom of the screen,
// faded in, held for the toast's time and faded out; a newer toast replaces the one that
// shows. It lives in the persistent scene on a canvas above every screen, dialog and ad,
// never takes a touch, and is the platform toast's presenter while it lives. Main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Tween.h"

namespace Engine {
class CanvasGroup;
class Text;
class World;
}  // namespace Engine

namespace Dev::Klondike {

class ToastStrip : public Engine::Behaviour {
 public:
  static constexpr int sorting_order = 31000;  // above the house ads
  static constexpr float fade_duration = 0.25f;

  // Builds the strip in the world's persistent scene and makes it the toast's presenter.
  static ToastStrip& Create(Engine::World& world);

  void Show(const std::string& text, float seconds);
  const std::string& ShownText() const { return shownText; }
  bool IsShowing() const { return showing.IsActive(); }

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<ToastStrip>(); }

 protected:
  void OnDestroy() override;

 private:
  Engine::CanvasGroup* group = nullptr;
  Engine::Text* label = nullptr;
  Engine::Sequence showing;
  std::string shownText;
};

}  // namespace Dev::Klondike
