/*
 * Shows one of two full-screen backgrounds, the home picture or a sight's picture, with the
 * animations listed for it by image name. Showing one hides the other first, which also stops the
 * running animations, then sets the picture and starts its own. Sight pictures cross-fade between
 * two image layers, and the shown sight's theme bundle is held meanwhile. LateUpdate watches the
 * screen size and has the shown pictures made again once it has settled.
 */
#include "BackgroundManager.h"

#include "BoundedJson.h"
#include "RulesLog.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

using ThemeLoaded = Zara::Dev::Framework::Listener<Zara::Dev::Framework::ThemeLoadedEvt>;

}  // namespace

void BackgroundManager::OnSingletonAwake() {
  dic = ParseAnimationTable(config);
  Zara::Dev::Framework::EventBusEx::Instance().AddListener(
      ThemeLoaded(this, &BackgroundManager::OnThemeLoaded));
}

void BackgroundManager::OnSingletonDestroy() {
  Zara::Dev::Framework::EventBusEx::Instance().RemoveListener(
      ThemeLoaded(this, &BackgroundManager::OnThemeLoaded));
  // Only at the end of the run, when the theme gives back every bundle itself (and may
  // already be gone).
  StopCurrentAnim();
}

void BackgroundManager::OnThemeLoaded(const Zara::Dev::Framework::ThemeLoadedEvt& event) {
  // Only the theme of the shown sight matters. Showing that sight again asks for its picture anew,
  // now that the theme is loaded, and fades over if it differs from the one on screen.
  if (!shownSight || !shownSight->parent || shownSight->parent->id != event.themeId) return;
  if (sightBgCanvas && sightBgCanvas->activeSelf()) ShowSightBg(shownSight, screen_fade);
}

std::map<std::string, std::vector<BG_ANIM>> BackgroundManager::ParseAnimationTable(
    const std::string& text) {
  // Empty text gives an empty table without a log line; text that is unreadable or not a list is
  // logged and gives one too.
  std::map<std::string, std::vector<BG_ANIM>> table;
  if (text.empty()) return table;
  std::string error;
  const auto json = Zara::Dev::IO::ParseJson(text, error);
  if (!json || !json->is_array()) {
    Log("BackgroundManager: the animation table is unreadable: " +
        (error.empty() ? std::string("not a list") : error));
    return table;
  }
  for (const auto& entry : *json) {
    if (!entry.is_object() || !entry.contains("image_name") || !entry["image_name"].is_string())
      continue;
    // Entries with the same image name add to one list, and a name without an anim array keeps an
    // empty one.
    std::vector<BG_ANIM>& list = table[entry["image_name"].get<std::string>()];
    if (!entry.contains("anim") || !entry["anim"].is_array()) continue;
    // An item that is not a string still takes a place in the list, as None, which plays nothing.
    for (const auto& name : entry["anim"])
      list.push_back(name.is_string() ? ParseBgAnim(name.get<std::string>()) : BG_ANIM::None);
  }
  return table;
}

void BackgroundManager::ShowHomeBg() {
  HideSightBg();
  if (homeBgImg && gameTheme && !homePicture.empty())
    homeBgImg->SetSprite(gameTheme->GetCommonBackground(homePicture, DrawnSize()));
  if (homeBgCanvas) homeBgCanvas->SetActive(true);
  StartBgAnim(homeBgRtf, home_image_name);
  LetGoHiddenPictures();
}

void BackgroundManager::HideHomeBg() {
  if (homeBgCanvas) homeBgCanvas->SetActive(false);
  // Dropped so that the theme can release the picture; ShowHomeBg fetches it again. With no
  // homePicture name the image keeps whatever sprite it has.
  if (homeBgImg && !homePicture.empty()) homeBgImg->SetSprite(nullptr);
  StopCurrentAnim();
}

void BackgroundManager::HideSightBg() {
  if (sightBgCanvas) sightBgCanvas->SetActive(false);
  StopCurrentAnim();
}

bool BackgroundManager::IsHomeShown() const { return homeBgCanvas && homeBgCanvas->activeSelf(); }

bool BackgroundManager::IsSightShown() const {
  return sightBgCanvas && sightBgCanvas->activeSelf();
}

void BackgroundManager::ShowSightBg(const Sight* sight, float duration) {
  HideHomeBg();
  bgChangeTween.Kill();
  StopCurrentAnim();
  if (sightBgCanvas) sightBgCanvas->SetActive(true);
  HoldSightTheme(sight);
  // The index modulo 2 names the shown layer: at 4, layer 0 is current and layer 1 is next.
  Engine::Image* current = sightBgImgs[currentBgIndex % 2];
  Engine::Image* next = sightBgImgs[(currentBgIndex + 1) % 2];
  if (!current || !next) return;
  const std::shared_ptr<const Engine::Sprite> picture = SightBackground(sight);
  const std::string imageName = sight ? sight->imageName : std::string();
  // The picture stays; its animations, stopped above, start again over it.
  if (!current->sprite() || current->sprite() == picture) {
    current->SetSprite(picture);
    StartBgAnim(&current->rectTransform(), imageName);
    LetGoHiddenPictures();
    return;
  }
  next->SetSprite(picture);
  // Advanced as the fade starts, not when it ends, so a call during the fade takes the incoming
  // layer as current.
  ++currentBgIndex;
  bgChangeTween = world().tweens().CreateSequence(this);
  bgChangeTween.Append(Engine::TweenFade(*current, 0, duration).SetEase(Engine::Ease::Linear))
      .Join(Engine::TweenFade(*next, 1, duration).SetEase(Engine::Ease::Linear))
      .AppendCallback([this, current, next, imageName] {
        next->rectTransform().SetAsLastSibling();
        StartBgAnim(&next->rectTransform(), imageName);
        current->SetSprite(nullptr);  // faded out: nothing of it shows
        LetGoHiddenPictures();
      });
}

std::shared_ptr<const Engine::Sprite> BackgroundManager::SightBackground(const Sight* sight) const {
  // Tries the sight's own picture, then the placeholder, then defaultBgSprite; without gameTheme
  // only the last is left.
  if (!gameTheme) return defaultBgSprite;
  std::shared_ptr<const Engine::Sprite> picture = gameTheme->GetSightBackground(sight, DrawnSize());
  if (!picture)
    picture = gameTheme->GetCommonBackground(GameTheme::placeholder_picture, DrawnSize());
  return picture ? picture : defaultBgSprite;
}

// The layers stretch over the whole screen.
Engine::Vector2 BackgroundManager::DrawnSize() const { return world().screenSize(); }

void BackgroundManager::LetGoHiddenPictures() {
  // Records the size the pictures were made for, so that LateUpdate sees no change.
  fittedFor = DrawnSize();
  if (gameTheme) gameTheme->ReleaseUnusedPictures();
}

void BackgroundManager::LateUpdate() {
  const Engine::Vector2 size = DrawnSize();
  if (size == fittedFor || size.x <= 0 || size.y <= 0 || !(IsHomeShown() || IsSightShown()) ||
      world().routines().IsRunning(refitting))
    return;
  refitting = StartRoutine(RefitWhenSettled());
}

Engine::Routine BackgroundManager::RefitWhenSettled() {
  Engine::Vector2 waited;
  // Waits until the size is the same before and after a pause: widths of 800, 900, 900 take two
  // rounds. Unscaled time keeps this going while game time is stopped.
  do {
    waited = DrawnSize();
    co_await Engine::WaitUnscaled(refit_settle);
  } while (DrawnSize() != waited);
  Refit();
}

// The shown pictures are made again at the new size; the sprites the layers hold change.
void BackgroundManager::Refit() {
  // Set even without gameTheme, or LateUpdate would start a new refit after each one.
  fittedFor = DrawnSize();
  if (!gameTheme) return;
  if (IsHomeShown() && !homePicture.empty()) gameTheme->GetCommonBackground(homePicture, fittedFor);
  if (IsSightShown()) SightBackground(shownSight);
  world().MarkVisualChange();
}

// The shown sight's theme bundle stays open while it shows; the previous one is let go.
void BackgroundManager::HoldSightTheme(const Sight* sight) {
  const Theme* before = shownSight ? shownSight->parent : nullptr;
  const Theme* after = sight ? sight->parent : nullptr;
  shownSight = sight;
  // Two sights of one theme share its hold, so nothing is taken or given back between them. On a
  // change the new bundle is held before the old one is let go.
  if (!gameTheme || before == after) return;
  if (after) gameTheme->HoldThemeBundle(after->id);
  if (before) gameTheme->LetGoThemeBundle(before->id);
}

void BackgroundManager::StartBgAnim(Engine::RectTransform* rect, const std::string& imageName) {
  const auto it = dic.find(imageName);
  if (it == dic.end()) return;
  // Overwrites the list StopCurrentAnim works from, so the earlier animations must be stopped
  // before this; the callers do so. An image missing from the table starts nothing.
  currentAnimList = it->second;
  for (BG_ANIM kind : currentAnimList)
    if (BaseBgAnimation* anim = Anim(kind)) anim->Play(rect);
}

void BackgroundManager::StopCurrentAnim() {
  // The list is not cleared, so Stop can reach an animation that is already stopped.
  for (BG_ANIM kind : currentAnimList)
    if (BaseBgAnimation* anim = Anim(kind)) anim->Stop();
}

BaseBgAnimation* BackgroundManager::Anim(BG_ANIM kind) const {
  switch (kind) {
    case BG_ANIM::Fog:
      return fogAnimation;
    case BG_ANIM::Bird:
      return birdAnimation;
    case BG_ANIM::None:
      return nullptr;
  }
  return nullptr;
}

}  // namespace Dev::Klondike
