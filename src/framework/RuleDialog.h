// The rules of the game as its template holds them; nothing else. Main thread only.
#pragma once

#include "BaseDialog.h"

namespace Dev::Klondike::UI {

class RuleDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "ruledialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<RuleDialog>(); }
  static RuleDialog* Build() { return CreateDialog<RuleDialog>(bundle_name); }
};

}  // namespace Dev::Klondike::UI
