// The language dialog over a list of three: the language in use is the one toggle on; a
// choice stores the language, redraws every localized text and leaves one toggle on; a tap
// on the toggle already on only turns it off; a reopened dialog shows the stored choice.
#include "LanguageDialog.h"

#include <gtest/gtest.h>

#include "DialogBundles.h"
#include "GameData.h"
#include "GameTexts.h"
#include "LocalizeText.h"
#include "MemoryPreferenceStore.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace Dev::Klondike {
namespace {

// One LanguageItem is enough in the layout, as the dialog makes its rows from the language list.
constexpr const char* kLayout = R"({"format":1,"root":{"name":"Template","children":[
  {"name":"scrollRect","components":[{"type":"ScrollRect","content":"Content"}],"children":[
    {"name":"Content","children":[
      {"name":"LanguageItem","children":[
        {"name":"languageImg","components":[{"type":"Image"}]},
        {"name":"languageTxt","components":[{"type":"Text"}]},
        {"name":"toggle","components":[{"type":"Image"},{"type":"Button"}]}]}]}]}]}})";

// Installs the texts with German stored and gives the dialog its static inputs; the destructor
// clears those statics before the members they refer to go away.
class LanguageChoice : public ::testing::Test {
 protected:
  LanguageChoice() {
    texts.SetTableTexts(R"({"title": {"en": "Language", "de": "Sprache", "th": "ภาษา"}})", "{}");
    texts.Install();
    // Stored before UpdateLanguage, so that the start language is German whatever the machine's
    // locale says.
    GameData::Instance().SetLanguage("de");
    texts.UpdateLanguage();
    LanguageDialog::texts = &texts;
    // Five entries but three languages: the bare string and the entry whose code is a number have
    // to be skipped, not shown and not fatal.
    LanguageDialog::languageInfoJson = R"([{"language": "en", "name": "English"},
        {"language": "de", "name": "Deutsch"}, {"language": "th", "name": "ไทย"}, "junk",
        {"language": 7, "name": "a code that is no text"}])";
  }
  ~LanguageChoice() override {
    LanguageDialog::texts = nullptr;
    GameBehaviour::languageTable = nullptr;
    GameBehaviour::themeTable = nullptr;
    GameData::Instance().defaultLanguage = nullptr;
  }
  // Uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a function that
  // returns one; callers check the pointer themselves. The frame is stepped before the dialog is
  // looked at.
  LanguageDialog* Open() {
    EXPECT_TRUE(dialogs.Offer(LanguageDialog::bundle_name, kLayout));
    LanguageDialog* dialog = LanguageDialog::Build();
    world.StepFrames(1);
    return dialog;
  }
  // Gives a list instead of a single name, so that no toggle on, or two at once, shows up in the
  // comparison.
  static std::vector<std::string> On(const LanguageDialog& dialog) {
    std::vector<std::string> on;
    for (const LanguageItem& item : dialog.languageItems)
      if (item.toggle && item.toggle->check) on.push_back(item.languageIsoName);
    return on;
  }
  // Calls the button's handlers directly, so no pointer position or hit test is involved.
  static void Tap(const LanguageItem& item) {
    item.toggle->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
  }

  // Declared first, so the store is attached before the other members are built and detached after
  // they are destroyed.
  Zara::Dev::Testing::AttachedStore attached;
  GameTexts texts;
  Engine::World world{{.fixedStep = true}};
  Testing::DialogBundles dialogs{world};
};

TEST_F(LanguageChoice, TheStoredLanguageIsOnAndAChoiceIsStoredAndRedrawsEverything) {
  Engine::GameObject* label = world.CreateObject("Title");
  auto* title = label->AddComponent<Engine::Text>();
  label->AddComponent<LocalizeText>()->key = "title";
  LanguageDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->languageItems.size(), 3u);
  EXPECT_EQ(dialog->languageItems[2].languageTxt->text(), "ไทย");
  EXPECT_EQ(On(*dialog), std::vector<std::string>{"de"});
  EXPECT_EQ(title->text(), "Sprache");

  // Row 2 is Thai, as the rows keep the order of the list: en, de, th.
  Tap(dialog->languageItems[2]);
  EXPECT_EQ(GameData::Instance().Language(), "th");
  EXPECT_EQ(title->text(), "ภาษา");
  EXPECT_EQ(On(*dialog), std::vector<std::string>{"th"});

  Tap(dialog->languageItems[2]);  // the toggle already on
  // Turning the toggle off leaves no row on, yet the language and the drawn texts stay Thai.
  EXPECT_TRUE(On(*dialog).empty());
  EXPECT_EQ(GameData::Instance().Language(), "th");
  EXPECT_EQ(title->text(), "ภาษา");

  dialog->Dismiss();
  // The dismissed dialog gets two frames before the same bundle is offered again.
  world.StepFrames(2);
  LanguageDialog* again = Open();
  ASSERT_NE(again, nullptr);
  // The toggle was off when the first dialog closed, so the mark in the new one comes from the
  // stored language and not from the old toggles.
  EXPECT_EQ(On(*again), std::vector<std::string>{"th"});
}

}  // namespace
}  // namespace Dev::Klondike
