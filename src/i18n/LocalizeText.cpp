/*
 * Redraws a Text from its key at the start, on a language change and on a new key; the listening
 * flag pairs each registration on the event bus with one removal.
 */
#include "LocalizeText.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace Dev::Klondike {

using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::LanguageUpdateEvt;
using Zara::Dev::Framework::Listener;

void LocalizeText::Start() {
  if (!listening) {
    EventBusEx::Instance().AddListener(
        Listener<LanguageUpdateEvt>(this, &LocalizeText::OnLanguageUpdate));
    listening = true;
  }
  Refresh();
}

void LocalizeText::OnDestroy() {
  // A component destroyed before its Start never registered, so there is nothing to remove.
  if (!listening) return;
  EventBusEx::Instance().RemoveListener(
      Listener<LanguageUpdateEvt>(this, &LocalizeText::OnLanguageUpdate));
  listening = false;
}

void LocalizeText::SetText(const std::string& newKey) {
  key = newKey;
  Refresh();
}

void LocalizeText::Refresh() {
  if (key.empty()) return;
  if (auto* text = gameObject()->GetComponent<Engine::Text>()) text->SetText(Language(key));
}

}  // namespace Dev::Klondike
