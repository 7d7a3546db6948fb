/*
 * Connects the settings dialog's toggles and buttons to the stored settings and the plugged-in
 * actions. Awake finds the controls and attaches the handlers, then Start puts the stored values
 * on the toggles. Controls missing from the layout are skipped.
 */
#include "SettingDialog.h"

#include "GameEvents.h"
#include "RuleDialog.h"
#include "engine/Log.h"

namespace Dev::Klondike::UI {

using Zara::Dev::Framework::EventBusEx;

void SettingDialog::Awake() {
  BaseDialog::Awake();
  BindToggles();
  languageBtn = BindButton("languageBtn");
  ruleBtn = BindButton("ruleBtn");
  contactBtn = BindButton("contactBtn");
  rateBtn = BindButton("rateBtn");
  privacyBtn = BindButton("privacyBtn");
  if (languageBtn) languageBtn->onClick.Add([] { SafeInvoke(openLanguageDialog); });
  if (ruleBtn) ruleBtn->onClick.Add([] { RuleDialog::Build(); });
  // The static addresses are read at the click, so the application may set them after the dialog
  // is built.
  if (contactBtn) contactBtn->onClick.Add([] { Open("mailto:" + supportAddress); });
  if (rateBtn) rateBtn->onClick.Add([] { Open(rateAddress); });
  if (privacyBtn) privacyBtn->onClick.Add([] { Open(privacyAddress); });
}

void SettingDialog::BindToggles() {
  soundToggle = GameToggle::AddTo(FindDescendant(*gameObject(), "soundToggle"));
  leftHandToggle = GameToggle::AddTo(FindDescendant(*gameObject(), "leftHandToggle"));
  if (soundToggle) {
    soundToggle->onToggle = [](bool on, bool fromUser) {
      if (!fromUser) return;
      gameData().SetSoundEffect(on);
      // Sent after the setting is stored, so a listener that reads the game data sees the new
      // value.
      EventBusEx::Instance().Dispatch(Zara::Dev::Framework::SoundEffectEvt{});
    };
  }
  if (leftHandToggle) {
    leftHandToggle->onToggle = [](bool on, bool fromUser) {
      if (!fromUser) return;
      gameData().SetLeftHand(on);
      EventBusEx::Instance().Dispatch(Zara::Dev::Framework::LeftHandEvt{});
    };
  }
}

void SettingDialog::Start() {
  BaseDialog::Start();
  // The handlers are already attached by now; their fromUser check keeps this first display from
  // being stored and announced.
  if (soundToggle) soundToggle->SetCheck(gameData().SoundEffect(), false);
  if (leftHandToggle) leftHandToggle->SetCheck(gameData().LeftHand(), false);
}

void SettingDialog::Open(const std::string& url) {
  // The contact button puts the scheme in front of its address, so an unset one arrives as a bare
  // "mailto:".
  if (url.empty() || url == "mailto:") {
    Engine::Log::Warn("settings: no address is set for this button");
    return;
  }
  SafeInvoke(openAddress, url);
}

}  // namespace Dev::Klondike::UI
