// The feedback dialog after one to four stars: its sure button remembers that the player
// wrote, puts the ads away, closes and then opens an e-mail to support with the stars.
#pragma once

#include "RtDialogBase.h"

namespace Dev::Klondike::UI {

class RtFeedbackDialog : public RtDialogBase {
 public:
  static constexpr const char* bundle_name = "rtfeedbackdialog";

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<RtFeedbackDialog>(); }
  static RtFeedbackDialog* Build() { return CreateDialog<RtFeedbackDialog>(bundle_name); }

  void SetStars(int n) { stars = n; }
  int Stars() const { return stars; }

  Engine::Button* sureBtn = nullptr;

 protected:
  void Awake() override;

 private:
  void OnSureBtn();
  int stars = 0;
};

}  // namespace Dev::Klondike::UI
