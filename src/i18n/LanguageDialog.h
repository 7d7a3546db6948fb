// The language dialog: one item per language of the list (emblem, own name, a radio
// toggle), the stored language's toggle on. Choosing a language stores it, applies it and
// redraws every text; a tap on the toggle already on only turns it off. The application
// plugs in the text tables and the list. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseDialog.h"
#include "GameToggle.h"

namespace Engine {
class Image;
class Text;
class ScrollRect;
}  // namespace Engine

namespace Dev::Klondike {

class GameTexts;

// One row of the list.
struct LanguageItem {
  Engine::Image* languageImg = nullptr;
  UI::GameToggle* toggle = nullptr;
  Engine::Text* languageTxt = nullptr;
  std::string languageIsoName;
};

class LanguageDialog : public UI::BaseDialog {
 public:
  static constexpr const char* bundle_name = "languagedialog";

  // Plugged in by the application: the tables a choice applies, the list (a JSON array of
  // {"language", "name"}).
  static inline GameTexts* texts = nullptr;
  static inline std::string languageInfoJson;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<LanguageDialog>(); }
  static LanguageDialog* Build() { return CreateDialog<LanguageDialog>(bundle_name); }

  Engine::ScrollRect* scrollRect = nullptr;
  UI::GameToggleGroup toggleGroup;
  std::vector<LanguageItem> languageItems;

 protected:
  void Awake() override;

 private:
  void AddItem(Engine::GameObject& itemTemplate, const std::string& code, const std::string& name);
  void OnChoose(std::size_t index, bool on, bool fromUser);
};

}  // namespace Dev::Klondike
