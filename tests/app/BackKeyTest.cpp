// The back key every frame: with dialogs open it closes only the most recent one; with
// none it asks whether to leave, once; confirming the exit saves and ends the run, while
// cancelling keeps it going. A dialog that does not dim leaves the key to the exit dialog.
#include "AppFixture.h"
#include "AskExitDialog.h"
#include "GameDialogManager.h"
#include "engine/EventSystem.h"

namespace Dev::Klondike::Testing {
namespace {

class BackKeyTest : public AppFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(StartGame()); }
  static UI::GameDialogManager& Dialogs() { return *UI::GameDialogManager::Instance(); }
  void PressBack() {
    world->eventSystem().PressBack();
    world->StepFrames(3);
  }
  static UI::BaseDialog* Open(const char* name) {
    return UI::BaseDialog::CreateDialog<UI::BaseDialog>(name);
  }
  using Names = std::vector<std::string>;
};

TEST_F(BackKeyTest, WithNoDialogItAsksOnceThenClosesTheQuestion) {
  PressBack();
  EXPECT_EQ(Dialogs().DialogNames(), Names{"askexitdialog"});
  EXPECT_EQ(Dialogs().GetDialogCount(), 1);
  PressBack();
  EXPECT_EQ(Dialogs().DialogNames(), Names{});
  EXPECT_EQ(Dialogs().GetDialogCount(), 0);
  EXPECT_FALSE(Context().quitRequested);
}

TEST_F(BackKeyTest, ClosesOnlyTheMostRecentDialog) {
  ASSERT_NE(Open("pausedialog"), nullptr);
  ASSERT_NE(Open("settingdialog"), nullptr);
  world->StepFrames(1);
  EXPECT_EQ(Dialogs().GetDialogCount(), 2);
  PressBack();
  EXPECT_EQ(Dialogs().DialogNames(), Names{"pausedialog"});
  EXPECT_EQ(Dialogs().GetDialogCount(), 1);
}

TEST_F(BackKeyTest, DialogThatDoesNotDimLeavesTheKeyToTheExitQuestion) {
  ASSERT_NE(Open("victorydialog"), nullptr);
  EXPECT_EQ(Dialogs().GetDialogCount(), 0);
  PressBack();
  EXPECT_EQ(Dialogs().DialogNames(), (Names{"victorydialog", "askexitdialog"}));
}

TEST_F(BackKeyTest, ExitQuestionIsNeverOpenedTwice) {
  Context().OnBackKey();
  ASSERT_TRUE(UI::AskExitDialog::IsDialogShowing());
  Dialogs().blackOverlayCount = 0;  // as if its overlay were gone: the guard still holds
  Context().OnBackKey();
  EXPECT_EQ(Dialogs().DialogNames(), Names{"askexitdialog"});
}

TEST_F(BackKeyTest, ConfirmingTheExitSavesAndEndsTheRun) {
  std::filesystem::remove(SavedGame());
  PressBack();
  auto* dialog = dynamic_cast<UI::AskExitDialog*>(Dialogs().FindDialog("askexitdialog"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->okBtn, nullptr);
  dialog->okBtn->onClick.Invoke();
  world->StepFrames(2);
  EXPECT_TRUE(Context().quitRequested);
  EXPECT_TRUE(std::filesystem::exists(SavedGame()));
  EXPECT_TRUE(Dialogs().DialogNames().empty());
}

TEST_F(BackKeyTest, CancellingTheExitKeepsTheRunGoing) {
  PressBack();
  UI::BaseDialog* dialog = Dialogs().FindDialog("askexitdialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->defaultCloseBtn, nullptr);
  dialog->defaultCloseBtn->onClick.Invoke();
  world->StepFrames(2);
  EXPECT_FALSE(Context().quitRequested);
  EXPECT_TRUE(Dialogs().DialogNames().empty());
}

}  // namespace
}  // namespace Dev::Klondike::Testing
