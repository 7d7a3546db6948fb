/*
 * Adds a click listener to the Button on the same object and removes it by its id on destruction.
 * AddToEveryButton walks a tree depth first and can be run again on the same tree without doubling
 * the click.
 */
#include "ButtonSound.h"

#include "GameAudios.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace Dev::Klondike {

void ButtonSound::clickSound() {
  // With no player present the tap is silent.
  if (GameAudios* audios = GameAudios::Instance()) audios->button_click();
}

void ButtonSound::Awake() {
  if (auto* button = gameObject()->GetComponent<Engine::Button>())
    listener = button->onClick.Add(&ButtonSound::clickSound);
}

void ButtonSound::OnDestroy() {
  if (auto* button = gameObject()->GetComponent<Engine::Button>()) button->onClick.Remove(listener);
  listener = 0;
}

void ButtonSound::AddToEveryButton(Engine::GameObject& root) {
  if (root.GetComponent<Engine::Button>() && !root.GetComponent<ButtonSound>())
    root.AddComponent<ButtonSound>();
  for (std::size_t i = 0; i < root.childCount(); ++i) AddToEveryButton(*root.GetChild(i));
}

}  // namespace Dev::Klondike
