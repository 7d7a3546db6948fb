/*
 * Builds the rows of face sets and backs and turns a tap into a change of card theme. Setup must
 * come first, since it stores the theme the other methods check for; Show then holds the face
 * bundles so UpdateUI can get previews, and Hide gives them back. Choose lets the theme switch,
 * stores the result and refreshes the marks.
 */
#include "CardThemeChoice.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

CardThemeChoice::Entry CardThemeChoice::MakeEntry(Engine::GameObject& itemTemplate,
                                                  const std::string& id, int index) {
  Engine::GameObject* object = world().Instantiate(itemTemplate, itemTemplate.parent());
  object->SetName(itemTemplate.name() + "_" + id);
  object->SetActive(true);
  Engine::RectTransform& rect = object->rectTransform();
  const Engine::Vector2 size = rect.sizeDelta();
  rect.SetAnchorMin({0, 0.5f});
  rect.SetAnchorMax({0, 0.5f});
  // Positions run from the parent's left edge: a template 100 wide puts the entries at 50, 166 and
  // 282.
  rect.SetAnchoredPosition({size.x / 2 + static_cast<float>(index) * (size.x + choice_spacing), 0});
  Entry entry{id, nullptr, object->FindChild("chosen"), object->GetComponent<Engine::Button>()};
  if (Engine::GameObject* img = object->FindChild("img"))
    entry.img = img->GetComponent<Engine::Image>();
  return entry;
}

void CardThemeChoice::Setup(GameTheme* theme) {
  gameTheme = theme;
  Engine::GameObject* faceTemplate = gameObject()->Find("faces/faceChoice");
  Engine::GameObject* backTemplate = gameObject()->Find("backs/backChoice");
  if (!theme || !faceTemplate || !backTemplate) return;
  faceTemplate->SetActive(false);
  backTemplate->SetActive(false);
  int index = 0;
  for (const std::string& set : theme->CardFaceSets())
    faces.push_back(MakeEntry(*faceTemplate, set, index++));
  index = 0;
  for (const auto& back : theme->CardBacks()) {
    backs.push_back(MakeEntry(*backTemplate, back->name, index++));
    if (backs.back().img) backs.back().img->SetSprite(back);
  }
  // The handlers copy the id and read the other half of the theme at tap time, so choosing a face
  // keeps whatever back is current then.
  for (Entry& face : faces)
    if (face.button)
      face.button->onClick.Add([this, id = face.id] { Choose(id, gameTheme->cardBack); });
  for (Entry& back : backs)
    if (back.button)
      back.button->onClick.Add([this, name = back.id] { Choose(gameTheme->cardThemeId, name); });
  UpdateUI();
}

void CardThemeChoice::Show() {
  // The flag pairs the holds with the releases in Hide, so a repeated Show adds none.
  if (!gameTheme || holding) return;
  holding = true;
  for (const Entry& face : faces) gameTheme->HoldCardFaces(face.id);
  UpdateUI();
}

void CardThemeChoice::Hide() {
  if (!gameTheme || !holding) return;
  holding = false;
  for (const Entry& face : faces) gameTheme->LetGoCardFaces(face.id);
}

void CardThemeChoice::Choose(const std::string& faceSetId, const std::string& backName) {
  if (!gameTheme) return;
  if (!gameTheme->ChangeCardTheme(faceSetId, backName)) {
    PLog("CardThemeChoice: the card faces " + faceSetId + " cannot be opened");
    return;
  }
  // Stored only after the switch succeeded, so a set that cannot be opened is not saved.
  gameData().SetGameThemeStr(gameTheme->ToStoredText());
  UpdateUI();
  if (onChanged) onChanged();
}

void CardThemeChoice::UpdateUI() {
  if (!gameTheme) return;
  for (Entry& face : faces) {
    // While there is no preview to be had, the picture already there stays.
    if (face.img)
      if (auto preview = gameTheme->FacePreview(face.id)) face.img->SetSprite(std::move(preview));
    if (face.chosen) face.chosen->SetActive(face.id == gameTheme->cardThemeId);
  }
  // Marks the back really shown, which is the first of the sheet when the stored name matches
  // none.
  const std::string shownBack = gameTheme->cardBackSprite ? gameTheme->cardBackSprite->name : "";
  for (Entry& back : backs)
    if (back.chosen) back.chosen->SetActive(back.id == shownBack);
}

}  // namespace Dev::Klondike
