/*
 * Fills and runs a full-screen view of one sight. Awake binds the layout's parts and connects
 * buttons and the theme event; SetSight then remembers the sight, holds its theme bundle and fills
 * in picture and texts. Start sizes the picture and begins the optional fade, LateUpdate repeats
 * the sizing when the dialog's size changes, and OnDestroy undoes the listener and the hold. The
 * sight pointer is shared by the picture refresh, the file name and the statistics, so the Sight
 * must outlive the dialog.
 */
#include "SightDetailsDialog.h"

#include <algorithm>

#include "GameGuidanceStrategy.h"
#include "GameStatistic.h"
#include "MessageDialog.h"
#include "Sight.h"
#include "Sprite2Bitmap.h"
#include "Theme.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"

namespace Dev::Klondike::UI {

namespace {

using ThemeLoaded = Zara::Dev::Framework::Listener<Zara::Dev::Framework::ThemeLoadedEvt>;

// Null both when no descendant has the name and when it lacks a T, which is why the bound fields
// are checked before each use.
template <class T>
T* Bound(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void SightDetailsDialog::Awake() {
  BaseDialog::Awake();
  // Binding comes before the handlers are attached: until then the button pointers are null and no
  // click would be connected.
  BindFields();
  if (btn) btn->onClick.Add([this] { OnSwitch(); });
  if (saveBtn) saveBtn->onClick.Add([this] { OnSaveBtn(); });
  if (setWallpaperBtn) setWallpaperBtn->onClick.Add([this] { OnSetWallpaperBtn(); });
  if (guideBtn) guideBtn->onClick.Add([this] { SafeActive(guideGO, false); });
  Zara::Dev::Framework::EventBusEx::Instance().AddListener(
      ThemeLoaded(this, &SightDetailsDialog::OnThemeLoaded));
}

void SightDetailsDialog::BindFields() {
  Engine::GameObject& root = *gameObject();
  canvasGroup = root.GetComponent<Engine::CanvasGroup>();
  // The fade in Start needs a canvas group, so one is added when the layout's root has none.
  if (!canvasGroup) canvasGroup = root.AddComponent<Engine::CanvasGroup>();
  img = Bound<Engine::Image>(root, "img");
  btn = BindButton("btn");
  description = FindDescendant(root, "description");
  titleTxt = Bound<Engine::Text>(root, "titleTxt");
  contentTxt = Bound<Engine::Text>(root, "contentTxt");
  saveBtn = BindButton("saveBtn");
  setWallpaperBtn = BindButton("setWallpaperBtn");
  guideGO = FindDescendant(root, "guideGO");
  guideBtn = BindButton("guideBtn");
}

void SightDetailsDialog::SetSight(const Sight& shown) {
  sight = &shown;
  // The hold is taken once, by the first sight that has a parent, so that the single release in
  // OnDestroy balances it.
  if (gameTheme && shown.parent && !heldTheme) {
    heldTheme = shown.parent->id;
    gameTheme->HoldThemeBundle(*heldTheme);
  }
  ShowPicture();
  if (titleTxt) titleTxt->SetText(ThemeLocalization(shown.LocalizeTitle()));
  if (contentTxt) contentTxt->SetText(ThemeLocalization(shown.LocalizeContent()));
  GameStatistic::LogSaveSceneShow(&shown);
  GameStatistic::LogSetWallpaperShow(&shown);
}

void SightDetailsDialog::ShowPicture() {
  if (img && gameTheme && sight)
    img->SetSprite(gameTheme->GetSightOrPlaceholder(sight, SightPictureSize::Large));
}

// A theme not downloaded yet shows its placeholder until its bundle is here.
void SightDetailsDialog::OnThemeLoaded(const Zara::Dev::Framework::ThemeLoadedEvt& event) {
  // An empty heldTheme equals no id, so events that arrive before a theme is held change nothing.
  if (heldTheme == event.themeId) ShowPicture();
}

// Only records the wish; Start reads it, so a call after Start has no effect.
void SightDetailsDialog::ShowWithFade(float duration) {
  showWithFade = true;
  fadeInDuration = duration;
}

Engine::Vector2 SightDetailsDialog::CoverSize(Engine::Vector2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return picture_reference;
  const float r = screen.x / screen.y;
  const float shape = picture_reference.x / picture_reference.y;  // 0.5625
  // One of the two ratios is at least 1, so the picture never shrinks below the reference. For
  // 1080 x 2400, r is 0.45 and a is 0.5625 / 0.45 = 1.25, which gives 1350 x 2400: the height is
  // filled and the sides run over.
  const float a = std::max(shape / r, r / shape);
  return {picture_reference.x * a, picture_reference.y * a};
}

// Takes CoverSize's result and rescales it by the dialog's real width over its width in the rule's
// units. For 1200 x 1600 the rule gives 1440 x 2560, the dialog is wide, ruleWidth is 1920 * 1200
// / 1600 = 1440 and k is 0.833, so the picture becomes 1200 x 2133.
Engine::Vector2 SightDetailsDialog::CoverSizeIn(Engine::Vector2 dialogSize) {
  const Engine::Vector2 rule = CoverSize(dialogSize);
  // Guards the divisions below; CoverSize has already answered with the reference size here.
  if (dialogSize.x <= 0 || dialogSize.y <= 0) return rule;
  const float shape = picture_reference.x / picture_reference.y;
  const bool wide = dialogSize.x / dialogSize.y > shape;
  // Widths of the screen in the rule's units and in ours.
  const float ruleWidth =
      wide ? picture_reference.y * dialogSize.x / dialogSize.y : picture_reference.x;
  const float k = dialogSize.x / ruleWidth;
  return {rule.x * k, rule.y * k};
}

void SightDetailsDialog::CoverScreen() {
  if (!img) return;
  const Engine::Vector2 size = rectTransform().rect().Size();
  // Called every frame through LateUpdate, so the picture is resized only when the dialog's size
  // differs from the last one handled.
  if (size == coveredSize) return;
  coveredSize = size;
  img->rectTransform().SetSizeDelta(CoverSizeIn(size));
}

void SightDetailsDialog::Start() {
  BaseDialog::Start();
  CoverScreen();
  if (showWithFade && canvasGroup) {
    // Alpha drops to 0 before the tween starts, since the tween runs from the current value up to
    // 1.
    canvasGroup->alpha = 0;
    Engine::TweenAlpha(*canvasGroup, 1, fadeInDuration);
  }
  GameGuidanceStrategy& guidance = GameGuidanceStrategy::Instance();
  // guideGO is tested first, so a layout without the hint does not use up its one showing.
  if (guideGO && guidance.ShouldShowWallpaperGuidance()) {
    guidance.SetWallpaperGuidanceShowed();
    guideGO->SetActive(true);
  }
}

void SightDetailsDialog::LateUpdate() { CoverScreen(); }

void SightDetailsDialog::OnDestroy() {
  // The listener is rebuilt from the same object and method as in Awake; the two must stay in step
  // for the removal to find it.
  Zara::Dev::Framework::EventBusEx::Instance().RemoveListener(
      ThemeLoaded(this, &SightDetailsDialog::OnThemeLoaded));
  if (heldTheme && gameTheme) gameTheme->LetGoThemeBundle(*heldTheme);
  heldTheme.reset();
  BaseDialog::OnDestroy();
}

void SightDetailsDialog::OnSwitch() {
  showUI = !showUI;
  SafeActive(description, showUI);
  if (defaultCloseBtn) defaultCloseBtn->gameObject()->SetActive(showUI);
}

std::string SightDetailsDialog::PictureName() const {
  return sight ? ThemeLocalization(sight->LocalizeName()) : "sight";
}

void SightDetailsDialog::OnSaveBtn() {
  GameStatistic::LogSaveSceneClick(sight);
  if (!img || !img->sprite()) return PLog("sight details: no picture to save");
  // The callback captures nothing of the dialog, so the answer may come after it is closed.
  Sprite2Bitmap::Save(*img->sprite(), PictureName(), [](bool saved) {
    PLog(std::string("save picture: ") + (saved ? "ok" : "failed"));
  });
}

void SightDetailsDialog::OnSetWallpaperBtn() {
  GameStatistic::LogSetWallpaperClick(sight);
  if (!img || !img->sprite()) return PLog("sight details: no picture for the wallpaper");
  MessageDialog* question = MessageDialog::Build();
  if (!question) return;
  question->SetMessage(Language("msg_confirm_set_wallpaper"));
  // The picture and its name are kept, so the answer does not need this dialog.
  question->onConfirm = [picture = img->sprite(), name = PictureName()] {
    Sprite2Bitmap::SetWallpaper(*picture, name, [](bool set) {
      PLog(std::string("set wallpaper: ") + (set ? "ok" : "failed"));
    });
  };
}

}  // namespace Dev::Klondike::UI
