// The settings dialog: the sound-effect and left-hand switches, stored and announced when
// the player changes them, and the buttons to the language and rules dialogs, the support
// e-mail, the store's rating page and the privacy policy. The application plugs in what
// lies outside this layer (the language dialog, the address opener). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "BaseDialog.h"
#include "GameToggle.h"

namespace Dev::Klondike::UI {

class SettingDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "settingdialog";

  // Plugged in by the application.
  static inline std::function<void()> openLanguageDialog;
  static inline std::function<void(const std::string& url)> openAddress;
  static inline std::string supportAddress;  // e-mail
  static inline std::string rateAddress;
  static inline std::string privacyAddress;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<SettingDialog>(); }
  static SettingDialog* Build() { return CreateDialog<SettingDialog>(bundle_name); }

  GameToggle* soundToggle = nullptr;
  GameToggle* leftHandToggle = nullptr;
  Engine::Button* languageBtn = nullptr;
  Engine::Button* ruleBtn = nullptr;
  Engine::Button* contactBtn = nullptr;
  Engine::Button* rateBtn = nullptr;
  Engine::Button* privacyBtn = nullptr;

 protected:
  void Awake() override;
  // The switches show the stored settings without announcing anything.
  void Start() override;

 private:
  void BindToggles();
  static void Open(const std::string& url);
};

}  // namespace Dev::Klondike::UI
