// A message with one confirm button, which closes the dialog and then runs onConfirm.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "BaseDialog.h"

namespace Engine {
class Text;
}

namespace Dev::Klondike::UI {

class MessageDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "messagedialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<MessageDialog>(); }
  static MessageDialog* Build() { return CreateDialog<MessageDialog>(bundle_name); }

  void SetMessage(const std::string& text);

  Engine::Text* messageTxt = nullptr;
  Engine::Button* confirmBtn = nullptr;
  std::function<void()> onConfirm;

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike::UI
