// A screen of the main canvas that is not built yet: its name as a title and its buttons,
// so that the switching between screens, the back key and the scripts already work.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameBehaviour.h"
#include "engine/Button.h"

namespace Dev::Klondike {

class PlaceholderScreen : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<PlaceholderScreen>();
  }

  // A title and buttons (object name, label) stacked down the middle of the screen.
  void Build(const std::string& title,
             const std::vector<std::pair<std::string, std::string>>& buttons);
  Engine::Button* GetButton(const std::string& name) const;
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

 private:
  std::vector<Engine::Button*> buttons;
};

// A labelled button object under parent, centred at pos (canvas units).
Engine::Button* MakeLabelledButton(Engine::GameObject& parent, const std::string& name,
                                   const std::string& label, Engine::Vector2 pos,
                                   Engine::Vector2 size);

}  // namespace Dev::Klondike
