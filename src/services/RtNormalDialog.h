// The thank-you dialog after five stars: its sure button closes it and then opens the
// store's rating page.
#pragma once

#include "RtDialogBase.h"

namespace Dev::Klondike::UI {

class RtNormalDialog : public RtDialogBase {
 public:
  static constexpr const char* bundle_name = "rtnormaldialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<RtNormalDialog>(); }
  static RtNormalDialog* Build() { return CreateDialog<RtNormalDialog>(bundle_name); }

  Engine::Button* sureBtn = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Dev::Klondike::UI
