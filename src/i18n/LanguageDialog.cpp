/*
 * Builds one row per language by cloning the layout's LanguageItem, then removes that template and
 * sizes the list to the rows. Each row's toggle reports to OnChoose by its index in languageItems,
 * which applies the language through the text tables, or just stores it when none are plugged in.
 */
#include "LanguageDialog.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "BoundedJson.h"

#include "GameTexts.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRegistry.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {
constexpr float kItemStep = 134;  // a row and the list's spacing

// A text field of a list entry; empty when the entry is no object or the field no text.
std::string StringField(const nlohmann::json& entry, const char* key) {
  if (!entry.is_object()) return {};
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void LanguageDialog::Awake() {
  BaseDialog::Awake();
  Engine::GameObject* scroll = UI::FindDescendant(*gameObject(), "scrollRect");
  scrollRect = scroll ? scroll->GetComponent<Engine::ScrollRect>() : nullptr;
  Engine::GameObject* itemTemplate = UI::FindDescendant(*gameObject(), "LanguageItem");
  if (!itemTemplate) {
    Engine::Log::Warn("languagedialog: the layout has no LanguageItem");
    return;
  }
  std::string error;
  const std::optional<nlohmann::json> list = Zara::Dev::IO::ParseJson(languageInfoJson, error);
  if (!list || !list->is_array())
    Engine::Log::Warn("languagedialog: the language list " +
                      (error.empty() ? std::string("is not a JSON array") : error));
  // The conditional makes one temporary array that the loop keeps alive to its end; a list that
  // could not be read gives no rows.
  for (const nlohmann::json& entry : list && list->is_array() ? *list : nlohmann::json::array()) {
    const std::string code = StringField(entry, "language");
    // An entry without a code is skipped, since the code is what a choice applies; a missing name
    // is allowed.
    if (!code.empty()) AddItem(*itemTemplate, code, StringField(entry, "name"));
  }
  // The parent is fetched while the template still exists, and the template goes only after the
  // last row has been cloned from it.
  Engine::GameObject* content = itemTemplate->parent();
  world().Destroy(itemTemplate);
  if (content) {
    Engine::RectTransform& rect = content->rectTransform();
    // Only the clones are counted, so five rows make a height of 5 * 134 = 670; the width is left
    // alone.
    rect.SetSizeDelta({rect.sizeDelta().x, kItemStep * static_cast<float>(languageItems.size())});
  }
}

void LanguageDialog::AddItem(Engine::GameObject& itemTemplate, const std::string& code,
                             const std::string& name) {
  Engine::GameObject* row = world().Instantiate(itemTemplate, itemTemplate.parent());
  LanguageItem item;
  item.languageIsoName = code;
  if (Engine::GameObject* flag = row->Find("languageImg")) {
    item.languageImg = flag->GetComponent<Engine::Image>();
    Engine::SpriteRegistry* sprites = layoutOptions.sprites;
    if (item.languageImg && sprites) {
      // Without a sprite for the code the row keeps the template's picture.
      if (auto sprite = sprites->Get("common", "ui/flag_" + code + ".png"))
        item.languageImg->SetSprite(std::move(sprite));
    }
  }
  if (Engine::GameObject* label = row->Find("languageTxt")) {
    item.languageTxt = label->GetComponent<Engine::Text>();
    if (item.languageTxt) item.languageTxt->SetText(name.empty() ? code : name);
  }
  item.toggle = UI::GameToggle::AddTo(row->Find("toggle"), "radio");
  if (item.toggle) {
    // The language in use: the stored one, or the one this run was started in.
    const std::string current = texts ? texts->CurrentLanguage() : gameData().Language();
    // Set before onToggle is attached, so marking the current language cannot reach OnChoose and
    // choose it again.
    item.toggle->SetCheck(code == current, false);
    // This is the place the row takes in the push_back below. The handler keeps the index and not
    // the item's address, because the vector moves its items when it grows.
    const std::size_t index = languageItems.size();
    item.toggle->onToggle = [this, index](bool on, bool fromUser) {
      OnChoose(index, on, fromUser);
    };
    toggleGroup.AddToggle(item.toggle);
  }
  languageItems.push_back(item);
}

void LanguageDialog::OnChoose(std::size_t index, bool on, bool fromUser) {
  // A toggle going off ends here, so it neither stores nor applies a language.
  if (!on || index >= languageItems.size()) return;
  const LanguageItem& item = languageItems[index];
  if (texts) {
    texts->ChooseLanguage(item.languageIsoName);
  } else {
    gameData().SetLanguage(item.languageIsoName);
  }
  toggleGroup.SetCheckToggle(item.toggle, fromUser);
}

}  // namespace Dev::Klondike
