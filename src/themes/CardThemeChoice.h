// The theme list's choice of card faces and back: a row of face sets (each shown by its
// ace of spades) and a row of backs, made from the templates "faces/faceChoice" and
// "backs/backChoice" (set in the design), the chosen ones marked. A tap switches the card
// theme at once and stores it in the player's data. Borrows the card theme.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameBehaviour.h"
#include "GameTheme.h"
#include "engine/Button.h"
#include "engine/Image.h"

namespace Dev::Klondike {

class CardThemeChoice : public GameBehaviour {
 public:
  static constexpr float choice_spacing = 16;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CardThemeChoice>(); }

  // Makes the two rows; the face sets' previews need their bundles held (Show).
  void Setup(GameTheme* theme);
  // Takes the face sets' bundles while the choice is on screen, and gives them back.
  void Show();
  void Hide();
  void Choose(const std::string& faceSetId, const std::string& backName);
  void UpdateUI();

  // Told after every change of the card theme (the table redraws its cards).
  std::function<void()> onChanged;

  struct Entry {
    std::string id;  // face set id or back name
    Engine::Image* img = nullptr;
    Engine::GameObject* chosen = nullptr;
    Engine::Button* button = nullptr;
  };
  const std::vector<Entry>& Faces() const { return faces; }
  const std::vector<Entry>& Backs() const { return backs; }

 private:
  Entry MakeEntry(Engine::GameObject& itemTemplate, const std::string& id, int index);

  GameTheme* gameTheme = nullptr;
  std::vector<Entry> faces;
  std::vector<Entry> backs;
  bool holding = false;
};

}  // namespace Dev::Klondike
