/*
 * Plays a sight's title card as one timed sequence. Awake binds the two lines by name and gives
 * each a canvas group; Start hides both lines, then schedules their fades and the closing.
 * SetSight only writes the texts. A part absent from the layout stays null and its steps are
 * skipped, while the card still closes on time.
 */
#include "NewSightDialog.h"

#include <string>

#include "Sight.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

Engine::RectTransform* BoundRect(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? &child->rectTransform() : nullptr;
}

Engine::Text* BoundText(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? child->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void NewSightDialog::Awake() {
  BaseDialog::Awake();
  Engine::GameObject& root = *gameObject();
  sightNameTxt = BoundText(root, "sightNameTxt");
  sightNameRtf = BoundRect(root, "sightNameRtf");
  levelRangeTxt = BoundText(root, "levelRangeTxt");
  levelRangeRtf = BoundRect(root, "levelRangeRtf");
  sightNameGroup = FadeGroup(sightNameRtf);
  levelRangeGroup = FadeGroup(levelRangeRtf);
}

// Each line fades as a whole, its ribbon with its text.
Engine::CanvasGroup* NewSightDialog::FadeGroup(Engine::RectTransform* rect) {
  if (!rect) return nullptr;
  Engine::GameObject& object = *rect->gameObject();
  // An existing group is reused, so the fade acts on the same alpha the layout already has.
  auto* group = object.GetComponent<Engine::CanvasGroup>();
  return group ? group : object.AddComponent<Engine::CanvasGroup>();
}

void NewSightDialog::SetSight(const Sight& sight) {
  if (sightNameTxt) sightNameTxt->SetText(ThemeLocalization(sight.LocalizeName()));
  // The stored levels count from zero: a sight from 0 to 9 reads 1-10.
  if (levelRangeTxt)
    levelRangeTxt->SetText(LanFormat("levels {0}-{1}", {std::to_string(sight.startLevel + 1),
                                                        std::to_string(sight.endLevel + 1)}));
}

// Transparency is set on the group and not on the text's colour, because the group's alpha is what
// the tweens raise later.
void NewSightDialog::PlaceTransparent(Engine::RectTransform* rect, Engine::Text* text, float y) {
  if (text) text->SetColor(Engine::Color::White());
  if (!rect) return;
  rect->SetAnchoredPosition({0, y});
  if (auto* group = rect->gameObject()->GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
}

// 0.5 s name, 0.5 s range, 1 s hold, 0.3 s out together, then gone: 2.3 s in all.
void NewSightDialog::Start() {
  BaseDialog::Start();
  PlaceTransparent(sightNameRtf, sightNameTxt, drift);
  PlaceTransparent(levelRangeRtf, levelRangeTxt, -drift);
  Engine::Sequence card = world().tweens().CreateSequence(this);
  // Both lines leave at 2 * 0.5 + 1 = 2 s, and the card is dismissed 0.3 s after that.
  const float out = 2 * fade_in_duration + hold_duration;
  Fade(card, 0, sightNameRtf, sightNameGroup, 1, 0, fade_in_duration);
  Fade(card, fade_in_duration, levelRangeRtf, levelRangeGroup, 1, 0, fade_in_duration);
  // The name returns to the height it came from, 50 above its resting place, and the range to 50
  // below.
  Fade(card, out, sightNameRtf, sightNameGroup, 0, drift, fade_out_duration);
  Fade(card, out, levelRangeRtf, levelRangeGroup, 0, -drift, fade_out_duration);
  card.InsertCallback(out + fade_out_duration, [this] { Dismiss(); });
}

void NewSightDialog::Fade(Engine::Sequence& card, float at, Engine::RectTransform* rect,
                          Engine::CanvasGroup* group, float alpha, float y, float seconds) {
  // Fading and moving need both the rectangle and the group; without either, the line gets no
  // tweens.
  if (!rect || !group) return;
  card.Insert(at, Engine::TweenAlpha(*group, alpha, seconds))
      .Insert(at, Engine::TweenAnchorPosY(*rect, y, seconds));
}

}  // namespace Dev::Klondike::UI
