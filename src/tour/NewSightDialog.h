// The title card of a sight: its name and its range of levels fade in one after the other,
// hold a moment and drift apart as they fade out, then the card closes itself. Opens
// without dimming the screen. Binds its fields by name. Main thread only.
#pragma once

#include "BaseDialog.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace Dev::Klondike {
class Sight;
}

namespace Dev::Klondike::UI {

class NewSightDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "newsightdialog";
  static constexpr float fade_in_duration = 0.5f;
  static constexpr float hold_duration = 1.0f;
  static constexpr float fade_out_duration = 0.3f;
  // The name comes down and the range comes up by this much.
  static constexpr float drift = 50.0f;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<NewSightDialog>(); }
  static NewSightDialog* Build() { return CreateDialog<NewSightDialog>(bundle_name); }

  // The sight's name and "levels" with its first and last level as the player counts them.
  void SetSight(const Sight& sight);

  Engine::Text* sightNameTxt = nullptr;
  Engine::RectTransform* sightNameRtf = nullptr;
  Engine::Text* levelRangeTxt = nullptr;
  Engine::RectTransform* levelRangeRtf = nullptr;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static Engine::CanvasGroup* FadeGroup(Engine::RectTransform* rect);
  void PlaceTransparent(Engine::RectTransform* rect, Engine::Text* text, float y);
  static void Fade(Engine::Sequence& card, float at, Engine::RectTransform* rect,
                   Engine::CanvasGroup* group, float alpha, float y, float seconds);

  Engine::CanvasGroup* sightNameGroup = nullptr;
  Engine::CanvasGroup* levelRangeGroup = nullptr;
};

}  // namespace Dev::Klondike::UI
