/*
 * Records the feedback, dispatches the event that removes the ads and only then closes into the
 * support e-mail.
 */
#include "RtFeedbackDialog.h"

#include "EventBusEx.h"
#include "GameEvents.h"
#include "RtStrategy.h"

namespace Dev::Klondike::UI {

void RtFeedbackDialog::Awake() {
  RtDialogBase::Awake();
  sureBtn = BindButton("sureBtn");
  if (sureBtn) sureBtn->onClick.Add([this] { OnSureBtn(); });
}

void RtFeedbackDialog::OnSureBtn() {
  RtStrategy::Instance().SetUserSuggested();
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(Zara::Dev::Framework::RemoveAllAdEvt{});
  // Copied because the action runs after closing and must not reach back into the dialog.
  const int given = stars;
  CloseThenRunAction([given] { DoSuggest(given); });
}

}  // namespace Dev::Klondike::UI
