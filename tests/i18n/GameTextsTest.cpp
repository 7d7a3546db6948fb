/*
 * Drives the game's text tables from the choice of a language to the words on screen.
 * UpdateLanguage settles the language from a choice made for the run, the stored one or the
 * system's, and ChooseLanguage stores a new one and redraws the texts that listen. The fixture
 * installs small tables into static pointers and replaces the environment reader, so both have to
 * be put back after each case.
 */
#include "GameTexts.h"

#include <gtest/gtest.h>

#include <map>

#include "GameData.h"
#include "LocalizeText.h"
#include "MemoryPreferenceStore.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

using Zara::Dev::Testing::AttachedStore;

constexpr const char* kLanguage = R"({
  "title": {"en": "Settings", "de": "Einstellungen", "th": "การตั้งค่า"},
  "ok": {"en": "OK", "de": "Gut"}
})";
constexpr const char* kTheme = R"({"theme_name_0": {"en": "Harbour", "de": "Hafen"}})";

class Texts : public ::testing::Test {
 protected:
  Texts() {
    texts.SetTableTexts(kLanguage, kTheme);
    texts.Install();
    // With a fixed reader the result does not depend on the machine: LANG gives Austrian German,
    // which comes down to the table code de, and other variables count as unset.
    LanguageDecider::environment() = [](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "LANG") return "de_AT.UTF-8";
      return std::nullopt;
    };
  }
  // The destructor body runs before the members are destroyed, so the static pointers are cleared
  // while the texts they were installed from still exist.
  ~Texts() override {
    LanguageDecider::environment() = savedEnvironment;
    GameBehaviour::languageTable = nullptr;
    GameBehaviour::themeTable = nullptr;
    GameData::Instance().defaultLanguage = nullptr;
  }

  Engine::Text* Label(const std::string& key) {
    Engine::GameObject* object = world.CreateObject(key);
    auto* text = object->AddComponent<Engine::Text>();
    object->AddComponent<LocalizeText>()->key = key;
    return text;
  }

  AttachedStore attached;
  // This initializer runs before the constructor body replaces the reader, so it holds the one
  // that was there before the test.
  LanguageDecider::EnvironmentReader savedEnvironment = LanguageDecider::environment();
  Engine::World world{{.fixedStep = true}};
  GameTexts texts;
};

TEST_F(Texts, AFreshInstallationReadsTheSystemLanguageAndNothingIsStored) {
  texts.UpdateLanguage();
  EXPECT_EQ(texts.CurrentLanguage(), "de");
  EXPECT_EQ(GameBehaviour::Language("title"), "Einstellungen");
  EXPECT_EQ(GameBehaviour::ThemeLocalization("theme_name_0"), "Hafen");
  EXPECT_EQ(GameBehaviour::Language("missing"), "missing");
  // The getter has an answer although the store has no key, so the language came from the default
  // and reading it wrote nothing.
  EXPECT_FALSE(GameData::Instance().Language().empty());
  EXPECT_FALSE(Zara::Dev::PersistenceData::HasKey("key_language"));
}

TEST_F(Texts, AChoiceIsStoredAndRedrawsEveryLocalizedText) {
  texts.UpdateLanguage();
  Engine::Text* title = Label("title");
  Engine::Text* ok = Label("ok");
  world.StepFrames(1);
  EXPECT_EQ(title->text(), "Einstellungen");
  EXPECT_EQ(ok->text(), "Gut");

  // No frame is stepped between the choice and the checks: the redraw has to happen within the
  // call.
  texts.ChooseLanguage("th");
  EXPECT_EQ(GameData::Instance().Language(), "th");
  EXPECT_EQ(title->text(), "การตั้งค่า");
  EXPECT_EQ(ok->text(), "OK");  // no Thai entry: the English one

  // A destroyed text stops listening; the next change reaches only the living one.
  world.Destroy(ok->gameObject());
  world.StepFrames(1);
  texts.ChooseLanguage("de");
  EXPECT_EQ(title->text(), "Einstellungen");
}

TEST_F(Texts, TheRunsLanguageWinsOverTheStoredOneUntilThePlayerChooses) {
  GameData::Instance().SetLanguage("th");
  // The override decides which table texts are read, while the stored th stays as it was.
  texts.OverrideLanguage("en");
  texts.UpdateLanguage();
  EXPECT_EQ(GameBehaviour::Language("title"), "Settings");
  EXPECT_EQ(GameData::Instance().Language(), "th");
  texts.ChooseLanguage("de");
  // If the override were still in force, this update would bring back en; de shows that the
  // player's choice ended it.
  texts.UpdateLanguage();
  EXPECT_EQ(texts.CurrentLanguage(), "de");
}

TEST_F(Texts, LayoutTextsWithAKeyTakeTheTableTextAndKeepIt) {
  texts.UpdateLanguage();
  Engine::LayoutOptions options;
  // Localize changes the options, so it has to come before the loader is given them.
  texts.Localize(options);
  Engine::LayoutLoader loader(world, options);
  const std::string layout = R"({"format": 1, "root": {"name": "Root", "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Settings", "key": "title"}]},
      {"name": "Plain", "components": [{"type": "Text", "text": "12"}]}]}})";
  auto built = loader.Load(layout, "test.layout.json");
  ASSERT_TRUE(built);
  world.StepFrames(1);
  Engine::GameObject* root = built.Value();
  auto* title = root->Find("Title")->GetComponent<Engine::Text>();
  EXPECT_EQ(title->text(), "Einstellungen");
  // A layout text without a key gets no LocalizeText, so a plain number such as 12 is not looked
  // up in the table.
  EXPECT_EQ(root->Find("Plain")->GetComponent<LocalizeText>(), nullptr);
  texts.ChooseLanguage("en");
  EXPECT_EQ(title->text(), "Settings");
}

}  // namespace
}  // namespace Dev::Klondike
