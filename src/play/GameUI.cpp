/*
 * Connects the play screen's layout to code and moves its parts in and out. Bind finds the objects
 * by name and keeps the pointers and original measures that the other methods use, so it comes
 * first; Setup then fills in prices and counts and subscribes to the tool count events. Most parts
 * may be absent from a layout, and the methods check for that before touching them. The tool bar
 * comes in two shapes, along the bottom or up a side, and BarSpansWidth decides which rules apply.
 */
#include "GameUI.h"

#include <algorithm>
#include <string>

#include "BaseDialog.h"
#include "GameData.h"
#include "ToolBarEntry.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"

namespace Dev::Klondike::UI {

namespace {

namespace Events = Zara::Dev::Framework;

// Gives null both when the object is missing and when it lacks the component, but only a missing
// object is logged.
template <class T>
T* Child(Engine::GameObject& root, std::string_view name, bool required = true) {
  Engine::GameObject* child = FindDescendant(root, name);
  if (!child && required) Engine::Log::Warn("play screen layout: no " + std::string(name));
  return child ? child->GetComponent<T>() : nullptr;
}

Engine::RectTransform* RectOf(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  if (!child) Engine::Log::Warn("play screen layout: no " + std::string(name));
  return child ? &child->rectTransform() : nullptr;
}

// The badges are optional and their absence is not logged. A badge that exists without its text
// is, through Child.
OpBarItem* BindItem(Engine::GameObject& root, const ToolBarEntry& entry) {
  Engine::GameObject* object = FindDescendant(root, entry.name);
  if (!object) {
    Engine::Log::Warn(std::string("play screen layout: no tool ") + entry.name);
    return nullptr;
  }
  auto* item = object->AddComponent<OpBarItem>();
  item->button = object->GetComponent<Engine::Button>();
  item->iconImg = Child<Engine::Image>(*object, "icon");
  if (Engine::GameObject* badge = FindDescendant(*object, "countGO")) {
    item->countBadge = badge;
    item->countTxt = Child<Engine::Text>(*badge, "countTxt");
  }
  if (Engine::GameObject* badge = FindDescendant(*object, "priceGO")) {
    item->priceBadge = badge;
    item->priceTxt = Child<Engine::Text>(*badge, "priceTxt");
  }
  return item;
}

}  // namespace

void GameUI::Bind() {
  Engine::GameObject& root = *gameObject();
  topPanel = RectOf(root, "topPanel");
  levelTxt = Child<Engine::Text>(root, "levelTxt");
  scoreTxt = Child<Engine::Text>(root, "scoreTxt");
  messageTxt = Child<Engine::Text>(root, "messageTxt");
  pauseRtf = RectOf(root, "pauseRtf");
  pauseBtn = Child<Engine::Button>(root, "pauseBtn");
  opBar = RectOf(root, "opBar");
  toolGrid = opBar ? opBar->gameObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
  // FitToolColumn overwrites the grid's spacing, so the layout's own value is kept here. Each fit
  // starts from it, and repeated fits do not shrink the column further and further.
  if (toolGrid) toolSpacing = toolGrid->spacing;
  autoCompleteBtn = Child<Engine::Button>(root, "autoCompleteBtn");
  if (autoCompleteBtn) {
    // UpdateWithHand mirrors from these originals rather than from the current place, so switching
    // hands back and forth returns the button exactly.
    autoAnchor = autoCompleteBtn->rectTransform().anchorMin();
    autoPosition = autoCompleteBtn->rectTransform().anchoredPosition();
  }
  // toolItems and ToolBarEntries share one index. Prices, counts and ToolBarIndexOf lookups depend
  // on that order, and a missing tool leaves a null in its slot.
  for (std::size_t i = 0; i < toolItems.size(); ++i)
    toolItems[i] = BindItem(root, ToolBarEntries()[i]);
  promptGroup = Child<Engine::CanvasGroup>(root, "cardPrompt");
  cardPromptTxt = Child<Engine::Text>(root, "cardPromptTxt");
  if (Engine::GameObject* counter = FindDescendant(root, "coinCountView")) {
    coinCountView = counter->AddComponent<CoinCountView>();
    coinCountView->coinIcon = RectOf(*counter, "coinRtf");
    coinCountView->coinTxt = Child<Engine::Text>(*counter, "coinCountTxt");
    coinCountView->button = counter->GetComponent<Engine::Button>();
  }
  // These four differ between layouts, so their absence is not logged.
  settingBtn = Child<Engine::Button>(root, "settingBtn", false);
  exitBtn = Child<Engine::Button>(root, "exitBtn", false);
  themeBtn = Child<Engine::Button>(root, "themeBtn", false);
  locateBtn = Child<Engine::Button>(root, "locateBtn", false);
}

// One function for both directions, so the listener removed is built from the same object and
// method as the one added.
template <class E>
void GameUI::Listen(bool on) {
  auto listener = Events::Listener<E>(this, &GameUI::OnCountUpdate<E>);
  if (on) {
    Events::EventBusEx::Instance().AddListener(listener);
  } else {
    Events::EventBusEx::Instance().RemoveListener(listener);
  }
}

// Can be called again, for instance when the hand changes: the display is refreshed each time, but
// the subscription is made only once.
void GameUI::Setup(bool leftHand) {
  UpdateWithHand(leftHand);
  for (std::size_t i = 0; i < toolItems.size(); ++i) {
    if (toolItems[i]) toolItems[i]->SetPrice(ToolBarEntries()[i].price);
  }
  UpdateToolBadges();
  if (coinCountView) coinCountView->ShowBalance();
  if (listening) return;
  Listen<Events::MagicCountUpdateEvt>(true);
  Listen<Events::ShuffleCountUpdateEvt>(true);
  Listen<Events::HintCountUpdateEvt>(true);
  Listen<Events::UndoCountUpdateEvt>(true);
  listening = true;
}

void GameUI::OnDestroy() {
  // Without a subscription from Setup there is nothing to remove.
  if (!listening) return;
  Listen<Events::MagicCountUpdateEvt>(false);
  Listen<Events::ShuffleCountUpdateEvt>(false);
  Listen<Events::HintCountUpdateEvt>(false);
  Listen<Events::UndoCountUpdateEvt>(false);
  listening = false;
}

// Each tool shows how many it has left, or its price once none is.
void GameUI::UpdateToolBadges() {
  for (std::size_t i = 0; i < toolItems.size(); ++i) {
    // Each entry holds a pointer to the GameData member function that gives its count, so the
    // table alone ties a tool to its number.
    if (toolItems[i]) toolItems[i]->SetCount((GameData::Instance().*ToolBarEntries()[i].count)());
  }
}

// The hidden place is the shown one mirrored across the anchor: shown at x, hidden at -x.
// Interaction changes at once, not at the end of the slide, so a button on its way out no longer
// reacts.
void GameUI::SlideButton(Engine::Button* button, bool show, float shownX) {
  if (!button) return;
  button->SetInteractable(show);
  Engine::TweenAnchorPosX(button->rectTransform(), show ? shownX : -shownX, slide_duration);
}

void GameUI::ShowSettingBtn(bool show) { SlideButton(settingBtn, show, side_button_shown_x); }
void GameUI::ShowExitBtn(bool show) { SlideButton(exitBtn, show, side_button_shown_x); }
void GameUI::ShowThemeBtn(bool show) { SlideButton(themeBtn, show, side_button_shown_x); }
// The sign is reversed, so this button slides the opposite way from the other three.
void GameUI::ShowLocateBtn(bool show) { SlideButton(locateBtn, show, -side_button_shown_x); }

void GameUI::ShowCoinCountView(bool show, bool anim) {
  if (!coinCountView) return;
  Engine::GameObject* counter = coinCountView->gameObject();
  // Without animation only the active state changes; the position stays wherever the last slide
  // left it.
  if (!anim) {
    counter->SetActive(show);
    return;
  }
  // Activated before sliding in so that the movement is seen. After sliding out the counter stays
  // active, with its button disabled.
  if (show) counter->SetActive(true);
  if (coinCountView->button) coinCountView->button->SetInteractable(show);
  Engine::TweenAnchorPosX(counter->rectTransform(), show ? coin_count_shown_x : -coin_count_shown_x,
                          slide_duration);
}

// The top panel leaves upwards with the pause button, so nothing of it shows through the
// dialogs that open over the table after a win.
void GameUI::ShowPlayGameUI(bool show) {
  if (pauseBtn) pauseBtn->SetInteractable(show);
  if (pauseRtf)
    Engine::TweenAnchorPosX(*pauseRtf, show ? pause_shown_x : -pause_shown_x, slide_duration);
  // Hidden means moved up by the panel's own height, so the distance follows the layout.
  if (topPanel) Engine::TweenAnchorPosY(*topPanel, show ? 0 : TopPanelHeight(), slide_duration);
  if (opBar) opBar->gameObject()->SetActive(show);
  // The auto button is only hidden here. Showing the play screen does not bring it back; that
  // takes ShowAutoComplete.
  if (autoCompleteBtn && !show) autoCompleteBtn->gameObject()->SetActive(false);
}

void GameUI::SetHintEnable(bool enable) {
  if (OpBarItem* hint = toolItems[ToolBarIndexOf(InsufficientCoinType::Hint)])
    hint->button->SetInteractable(enable);
}

void GameUI::SetUndoEnable(bool enable) {
  if (OpBarItem* undo = toolItems[ToolBarIndexOf(InsufficientCoinType::Undo)])
    undo->SetEnabled(enable);
}

void GameUI::ShowAutoComplete(bool show) {
  if (autoCompleteBtn) autoCompleteBtn->gameObject()->SetActive(show);
}

// The grid fills from the right corner for the left hand, which reverses the order of the tools.
// LayoutNow applies the new corner at once.
void GameUI::UpdateWithHand(bool leftHand) {
  if (!opBar) return;
  if (auto* grid = opBar->gameObject()->GetComponent<Engine::GridLayoutGroup>()) {
    grid->startCorner = leftHand ? Engine::GridCorner::UpperRight : Engine::GridCorner::UpperLeft;
    grid->LayoutNow();
  }
  // Along the bottom the auto button changes sides too; up a side it stays by the bar.
  if (!autoCompleteBtn || !BarSpansWidth()) return;
  Engine::RectTransform& rect = autoCompleteBtn->rectTransform();
  // Mirrors the anchor within the parent and the offset with it: anchor 0.9 with offset -20
  // becomes anchor 0.1 with offset 20, the same distance from the other edge.
  const Engine::Vector2 anchor{leftHand ? 1 - autoAnchor.x : autoAnchor.x, autoAnchor.y};
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition({leftHand ? -autoPosition.x : autoPosition.x, autoPosition.y});
}

// Keeps the bar clear of a banner of the given height. The maximum only ever raises the bar, so
// one that already sits high enough is not moved.
void GameUI::UpdateBottomImmediately(float bannerHeight) {
  if (!opBar) return;
  const float least = bannerHeight + banner_margin;
  if (BarSpansWidth()) {
    const Engine::Vector2 at = opBar->anchoredPosition();
    opBar->SetAnchoredPosition({at.x, std::max(at.y, least)});
    return;
  }
  // A side bar has its lower edge raised while the top stays, which makes it shorter. The tools
  // then have to be fitted to the new height.
  const Engine::Vector2 bottom = opBar->offsetMin();
  opBar->SetOffsetMin({bottom.x, std::max(bottom.y, least)});
  FitToolColumn();
}

// Shrinks a side column's tools until they fit the bar's height. toolGrid is found only through
// opBar, so the check for it covers opBar as well.
void GameUI::FitToolColumn() {
  if (!toolGrid) return;
  int count = 0;
  for (const OpBarItem* item : toolItems) count += item ? 1 : 0;
  if (count == 0) return;
  const Engine::Vector2 cell = toolGrid->cellSize;
  // The pitch is the distance between the centres of neighbouring tools. With five cells of 100
  // and a spacing of 20 it is 120, and the column needs 5 * 100 + 4 * 20 = 580.
  const float pitch = cell.y + toolSpacing.y;
  const float needed =
      static_cast<float>(count) * cell.y + static_cast<float>(count - 1) * toolSpacing.y;
  // A bar 290 high then gives a scale of 0.5. The spacing becomes 60 - 100 = -40: negative,
  // because full-size cells overlap while the items drawn in them are half as large. The upper
  // limit keeps tools from growing in a tall bar, the lower one keeps the scale above zero.
  const float scale = std::clamp(opBar->rect().height / needed, 0.1f, 1.0f);
  // Cells keep their size (the items' insides are laid out for it); the items shrink about
  // their centres and come closer by the same ratio.
  toolGrid->spacing = {toolSpacing.x, scale * pitch - cell.y};
  for (OpBarItem* item : toolItems)
    if (item) item->rectTransform().SetLocalScale({scale, scale, 1});
}

float GameUI::TopPanelHeight() const { return topPanel ? topPanel->rect().height : 0.0f; }

float GameUI::BottomPanelHeight() const { return opBar ? opBar->rect().height : 0.0f; }

// The height at the bottom that the bar takes up. Along the bottom that is the bar and the gap
// under it, so 150 high at y 20 gives 170. A side bar stands beside the table, and only the space
// below it counts.
float GameUI::BottomRoom() const {
  if (!opBar) return 0.0f;
  if (BarSpansWidth()) return BottomPanelHeight() + opBar->anchoredPosition().y;
  return opBar->offsetMin().y;
}

// True when the bar is anchored to both the left and right edges. The anchors are compared
// exactly, so a layout has to use 0 and 1 themselves.
bool GameUI::BarSpansWidth() const {
  return opBar && opBar->anchorMin().x == 0 && opBar->anchorMax().x == 1;
}

void GameUI::ShowLevel(const std::string& text) {
  if (levelTxt) levelTxt->SetText(text);
}

}  // namespace Dev::Klondike::UI
