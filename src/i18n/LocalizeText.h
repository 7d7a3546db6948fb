// Keeps a text element in the player's language: shows the language table's text for its
// key when it starts and again on every language change. Put on an object with a Text;
// reaches the table through the game behaviours' lookup. Main thread only.
#pragma once

#include <string>

#include "GameBehaviour.h"
#include "GameEvents.h"

namespace Engine {
class Text;
}

namespace Dev::Klondike {

class LocalizeText : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<LocalizeText>(); }

  // Shows the key's text from now on.
  void SetText(const std::string& newKey);
  // Shows the current text of the key again (nothing for an empty key).
  void Refresh();

  std::string key;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLanguageUpdate(const Zara::Dev::Framework::LanguageUpdateEvt&) { Refresh(); }

  bool listening = false;
};

}  // namespace Dev::Klondike
