/*
 * Moves the focus among buttons by rebuilding the reachable list on each Next, so buttons that
 * appeared or vanished since the last move are accounted for. Next, Press and Refresh share one
 * test, Usable, which decides whether a button may take or keep the focus. ShowFrame and Clear
 * show and hide a single reused frame.
 */
#include "ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "Button.h"
#include "EventSystem.h"
#include "FocusFrame.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

namespace {

constexpr float kFrameThickness = 6;
constexpr float kFrameOutset = 8;

// The raycast comes last, so it is skipped for hidden or non-interactable buttons.
bool Usable(const World& world, const Button& button) {
  return button.gameObject()->activeInHierarchy() && button.IsInteractable() &&
         ButtonFocus::Reaches(world, *button.gameObject());
}

// Rows first (a button lower by more than half the smaller height is on a later row), then
// left to right.
bool ReadsBefore(const Button* a, const Button* b) {
  const Rect ra = a->rectTransform().worldRect();
  const Rect rb = b->rectTransform().worldRect();
  // With heights 100 and 60 the gap is 30: centres at y 500 and 480 share a row and are ordered by
  // x, while 500 and 460 do not.
  const float rowGap = std::min(ra.height, rb.height) / 2;
  const float ya = ra.Center().y;
  const float yb = rb.Center().y;
  if (std::abs(ya - yb) > rowGap) return ya > yb;  // y points up
  return ra.Center().x < rb.Center().x;
}

}  // namespace

bool ButtonFocus::Reaches(const World& world, const GameObject& object) {
  const GameObject* hit = world.eventSystem().Raycast(object.rectTransform().worldCenter());
  // A hit on a child, such as a label, counts; a hit on an unrelated object drawn above does not.
  return hit && (hit == &object || hit->IsChildOf(&object));
}

std::vector<Button*> ButtonFocus::ReachableButtons(const World& world) {
  std::vector<Button*> buttons;
  world.VisitDrawOrder([&](const GameObject& object, float) {
    auto* button = object.GetComponent<Button>();
    if (button && Usable(world, *button)) buttons.push_back(button);
  });
  std::stable_sort(buttons.begin(), buttons.end(), ReadsBefore);
  return buttons;
}

bool ButtonFocus::Next(bool backwards) {
  const std::vector<Button*> buttons = ReachableButtons(world_);
  if (buttons.empty()) {
    Clear();
    return false;
  }
  const auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
  const auto count = static_cast<std::ptrdiff_t>(buttons.size());
  // Without a focused button in the list, forwards starts at the first and backwards at the last.
  std::ptrdiff_t index = 0;
  if (at != buttons.end()) {
    // Adding count - 1 instead of subtracting 1 keeps the sum from going negative: of 3 buttons,
    // index 0 backwards gives 2 % 3 = 2, and index 2 forwards gives 3 % 3 = 0.
    index = ((at - buttons.begin()) + (backwards ? count - 1 : 1)) % count;
  } else if (backwards) {
    index = count - 1;
  }
  focused_ = buttons[static_cast<std::size_t>(index)];
  ShowFrame(*focused_->gameObject());
  return true;
}

bool ButtonFocus::Press() {
  Button* button = focused_.Get();
  // Tested again here because the button may have been covered or disabled since it took the
  // focus.
  if (!button || !Usable(world_, *button)) return false;
  world_.eventSystem().TapCenterOf(*button->gameObject());
  return true;
}

void ButtonFocus::Clear() {
  focused_.Reset();
  if (FocusFrame* frame = frame_.Get()) frame->gameObject()->SetActive(false);
}

void ButtonFocus::Refresh() {
  const Button* button = focused_.Get();
  if (focused_.IsAlive() && button && Usable(world_, *button)) return;
  // A destroyed button reads as null, so a live frame is the remaining sign that something may
  // need hiding.
  if (button || frame_.IsAlive()) Clear();
}

void ButtonFocus::ShowFrame(GameObject& button) {
  FocusFrame* frame = frame_.Get();
  // Created on first use, and again if the earlier frame was destroyed, since the weak handle does
  // not keep it alive.
  if (!frame) {
    frame = &FocusFrame::Create(world_, button, kFrameThickness, kFrameOutset);
    frame_ = frame;
  }
  frame->Surround(button);
  frame->gameObject()->SetActive(true);
}

}  // namespace Engine
