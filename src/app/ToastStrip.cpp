/*
 * Builds a canvas holding a strip and its label, then plays each message as one tween sequence on
 * the strip's canvas group. Create registers Show as the toast presenter and OnDestroy withdraws
 * it, so the plain pointer the presenter holds is not used after the component is gone. The
 * component sits on the root because the strip below it is switched off between toasts.
 */
#include "ToastStrip.h"

#include "Toast.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr Engine::Color kStrip{0.05f, 0.07f, 0.09f, 0.88f};
constexpr Engine::Color kInk{1, 1, 1, 1};
constexpr Engine::Vector2 kStripSize{960, 120};
constexpr float kStripLift = 320;  // above the tool bar and the banner

// Stretches the rect over its parent, less 24 at each side and 8 at top and bottom: on the 960 by
// 120 strip the text gets 912 by 104.
void Fill(Engine::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({24, 8});
  rect.SetOffsetMax({-24, -8});
}

}  // namespace

ToastStrip& ToastStrip::Create(Engine::World& world) {
  Engine::GameObject* root = world.CreateObject("ToastCanvas");
  root->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<Engine::Canvas>()->SetSortingOrder(sorting_order);
  world.DontDestroyOnLoad(root);

  Engine::GameObject* strip = world.CreateObject("Toast", root);
  Engine::RectTransform& rect = strip->rectTransform();
  // Both anchors sit at the middle of the bottom edge, so the lift is measured from there on a
  // screen of any size.
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 0});
  rect.SetSizeDelta(kStripSize);
  rect.SetAnchoredPosition({0, kStripLift});
  auto* back = strip->AddComponent<Engine::Image>();
  back->SetColor(kStrip);
  back->SetRaycastTarget(false);
  auto* group = strip->AddComponent<Engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;

  Engine::GameObject* text = world.CreateObject("Text", strip);
  Fill(text->rectTransform());
  auto* label = text->AddComponent<Engine::Text>();
  label->SetFontSize(44);
  label->SetColor(kInk);
  label->SetBestFit(true);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);

  auto* toast = root->AddComponent<ToastStrip>();
  toast->group = group;
  toast->label = label;
  strip->SetActive(false);
  Zara::Dev::Toast::SetPresenter(
      [toast](const std::string& message, float seconds) { toast->Show(message, seconds); });
  return *toast;
}

void ToastStrip::Show(const std::string& text, float seconds) {
  shownText = text;
  label->SetText(text);
  Engine::GameObject* strip = group->gameObject();
  strip->SetActive(true);
  // The earlier sequence has to stop first: left running, it would go on changing the same alpha,
  // and its last callback would hide the new toast.
  showing.Kill();
  group->alpha = 0;
  showing = world().tweens().CreateSequence(group);
  // The given time covers the hold alone: a toast of 2 seconds takes 0.25 + 2 + 0.25 = 2.5 in all.
  showing.Append(Engine::TweenAlpha(*group, 1, fade_duration))
      .AppendInterval(seconds)
      .Append(Engine::TweenAlpha(*group, 0, fade_duration))
      .AppendCallback([strip] { strip->SetActive(false); });
}

void ToastStrip::OnDestroy() {
  // The sequence works on the group and the strip, so it ends with the component.
  showing.Kill();
  Zara::Dev::Toast::SetPresenter(nullptr);
}

}  // namespace Dev::Klondike
