/*
 * Lays the first-play guide over the map: a spotlight circle, plus a zero-sized node that carries
 * the hand and the play button. ShowGuide gives the stop to the circle and switches the node on;
 * from then on LateUpdate moves the node with the stop, so a scrolling map does not leave the
 * guide behind. HideGuide drops the target, which also ends that work, and a press on the button
 * goes through it before the hook runs.
 */
#include "GameGuidance.h"

#include "engine/Text.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

// The hand and the button stand below the spotlighted stop, towards the middle, clear of
// the stops that follow it.
constexpr Engine::Vector2 hand_offset{20, -100};
constexpr Engine::Vector2 button_offset{300, -110};
constexpr Engine::Vector2 button_size{360, 120};

}  // namespace

GameGuidance& GameGuidance::Create(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::World& world = parent.world();
  Engine::GameObject* object = world.CreateObject("GameGuidance", &parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta({0, 0});
  auto* guidance = object->AddComponent<GameGuidance>();
  guidance->guidanceCircle = &GuidanceCircle::Create(*object, skin);
  Engine::GameObject* guide = world.CreateObject("firstEnterGuideRtf", object);
  guide->rectTransform().SetSizeDelta({0, 0});
  guidance->firstEnterGuideRtf = &guide->rectTransform();
  guidance->handRtf =
      &AddSkinPicture(*guide, "hand", {150, 150}, hand_offset, skin.hand)->rectTransform();
  Engine::Image* playImg =
      AddSkinPicture(*guide, "playBtn", button_size, button_offset, skin.playButton);
  playImg->SetRaycastTarget(true);
  playImg->SetType(Engine::ImageType::Sliced);
  Engine::GameObject* play = playImg->gameObject();
  guidance->playBtn = play->AddComponent<Engine::Button>();
  Engine::GameObject* label = world.CreateObject("Label", play);
  label->rectTransform().SetAnchors({0, 0}, {1, 1});
  label->rectTransform().SetSizeDelta({0, 0});
  auto* text = label->AddComponent<Engine::Text>();
  text->SetText(Language("start"));
  text->SetFontSize(56);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  guidance->playBtn->onClick.Add([guidance] { guidance->OnPlayBtnClick(); });
  guide->SetActive(false);
  return *guidance;
}

// The circle reads the space given to SetTargetRect as soon as SetTarget runs, so these two calls
// must stay in this order.
void GameGuidance::ShowGuide(Engine::RectTransform* targetRect, Engine::RectTransform* item) {
  target = item;
  guidanceCircle->SetTargetRect(targetRect, nullptr);
  guidanceCircle->SetTarget(item, nullptr);
  firstEnterGuideRtf->gameObject()->SetActive(true);
  // Placed at once, so the guide does not wait at its former spot for the next frame.
  LateUpdate();
}

void GameGuidance::HideGuide() {
  target = nullptr;
  guidanceCircle->Hide();
  firstEnterGuideRtf->gameObject()->SetActive(false);
}

// Hidden first, so that onPlayAction may call ShowGuide again without having it undone.
void GameGuidance::OnPlayBtnClick() {
  HideGuide();
  SafeInvoke(onPlayAction);
}

void GameGuidance::LateUpdate() {
  if (!target) return;
  const Engine::RectTransform* parent = firstEnterGuideRtf->parent();
  const Engine::Vector2 at = parent->InverseTransformPoint(target->worldCenter());
  firstEnterGuideRtf->SetAnchoredPosition(at);
  // A stop at x = 200 gives side -1 and puts the button at (-300, -110) from it; at x = -200, or
  // exactly 0, the button goes to (300, -110).
  const float side = at.x > 0 ? -1.0f : 1.0f;  // towards the middle of the screen
  handRtf->SetAnchoredPosition({side * hand_offset.x, hand_offset.y});
  playBtn->rectTransform().SetAnchoredPosition({side * button_offset.x, button_offset.y});
}

}  // namespace Dev::Klondike::UI
