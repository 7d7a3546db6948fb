/*
 * Builds the title screen and runs its play button. Create lays out the widgets on an inactive
 * root, Start labels the button, plays the scale-in and subscribes to the event bus, and OnDestroy
 * undoes the subscription. A press on play takes one of two ways: normally it deals the latest
 * level straight away, while on the first launch it shows the latest sight's card and then hands
 * over to the map. The firstLaunch flag picks the way, and introducing keeps IsBusy true while the
 * card is up.
 */
#include "HomeScene.h"

#include "LevelManager.h"
#include "NewSightDialog.h"
#include "engine/Image.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace Events = Zara::Dev::Framework;

namespace {

constexpr Engine::Color white{1, 1, 1, 1};
constexpr Engine::Color outline_colour{1, 0.93f, 0.6f, 0.55f};

// The same anchor serves as both corners, so size is absolute and pos counts from that point:
// anchor (0.5, 1) with y = -330 lies 330 units below the middle of the top edge.
Engine::GameObject* Box(Engine::GameObject& parent, const char* name, Engine::Vector2 size,
                        Engine::Vector2 pos, Engine::Vector2 anchor) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetAnchors(anchor, anchor);
  object->rectTransform().SetSizeDelta(size);
  object->rectTransform().SetAnchoredPosition(pos);
  return object;
}

// The label stretches with its parent, so inset is added to the parent's size: (-60, -30) on the
// 600 by 170 play button leaves 540 by 140. Best fit lets longer translations shrink into that
// space.
Engine::Text* Label(Engine::GameObject& parent, const char* name, int size, Engine::Vector2 inset) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta(inset);
  auto* text = object->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetColor(white);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetWrap(false);
  text->SetBestFit(true);
  return text;
}

Engine::Image* Picture(Engine::GameObject& object, MapSkin::SpritePtr sprite, bool sliced) {
  auto* image = object.AddComponent<Engine::Image>();
  image->SetSprite(std::move(sprite));
  if (sliced) image->SetType(Engine::ImageType::Sliced);
  return image;
}

void BuildTitle(Engine::GameObject& root, const MapSkin& skin) {
  Engine::GameObject* logo = Box(root, "Logo", {900, 260}, {0, -330}, {0.5f, 1});
  Picture(*logo, skin.title, true)->SetRaycastTarget(false);
  Label(*logo, "Title", 92, {-160, -60})->SetText(GameBehaviour::Language("home_title"));
}

}  // namespace

HomeScene& HomeScene::Create(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::GameObject* root = parent.world().CreateObject("HomeScene", &parent);
  root->rectTransform().SetAnchors({0, 0}, {1, 1});
  root->rectTransform().SetSizeDelta({0, 0});
  // Inactive before the component is added: OnEnable writes to intelligenceTxt, which is set only
  // further down.
  root->SetActive(false);
  auto* home = root->AddComponent<HomeScene>();
  BuildTitle(*root, skin);
  Engine::GameObject* meter = Box(*root, "intelligenceRtf", {340, 110}, {0, -580}, {0.5f, 1});
  Picture(*meter, skin.intelligence, true)->SetRaycastTarget(false);
  home->intelligenceRtf = &meter->rectTransform();
  home->intelligenceTxt = Label(*meter, "intelligenceTxt", 48, {-140, -20});
  // Shifted to keep the left of the meter free: the label is 340 - 140 = 200 wide and so spans -50
  // to 150 of the meter's -170 to 170.
  home->intelligenceTxt->rectTransform().SetAnchoredPosition({50, 0});
  // Shares the play button's centre and is 40 wider and 30 higher, which leaves a rim of 20 at the
  // sides and 15 above and below.
  Engine::GameObject* outline = Box(*root, "playBtnOutlineRtf", {640, 200}, {0, 480}, {0.5f, 0});
  Picture(*outline, skin.outline, true)->SetColor(outline_colour);
  outline->GetComponent<Engine::Image>()->SetRaycastTarget(false);
  outline->SetActive(false);
  home->playBtnOutlineRtf = &outline->rectTransform();
  Engine::GameObject* play = Box(*root, "playBtn", {600, 170}, {0, 480}, {0.5f, 0});
  Picture(*play, skin.playButton, true);
  home->playBtn = play->AddComponent<Engine::Button>();
  home->playBtnlevelTxt = Label(*play, "playBtnlevelTxt", 66, {-60, -30});
  Engine::GameObject* map = Box(*root, "mapBtn", {170, 170}, {0, 240}, {0.5f, 0});
  Picture(*map, skin.mapButton, false);
  home->mapBtn = map->AddComponent<Engine::Button>();
  return *home;
}

void HomeScene::Show() {
  isShowing = true;
  gameObject()->SetActive(true);
}

void HomeScene::Hide() {
  isShowing = false;
  gameObject()->SetActive(false);
}

void HomeScene::OnEnable() { UpdateIntelligence(); }

void HomeScene::Start() {
  // Read once here; afterwards only the first effective press on play clears it.
  firstLaunch = gameData().LaunchCount() == 1;
  if (firstLaunch) {
    playBtnlevelTxt->SetText(Language("start"));
    StartPlayBtnTween();
  } else {
    ShowLevelLabel();
  }
  // The play button has to come last, because each round overwrites introTween and IsBusy looks at
  // what remains. The meter is done after 0.3 s, the button after 0.2 + 0.3 = 0.5 s.
  for (auto [rect, delay] : {std::pair{intelligenceRtf, 0.0f},
                             std::pair{&playBtn->rectTransform(), play_scale_in_delay}}) {
    rect->SetLocalScale({0, 0, 1});
    introTween = Engine::TweenScale(*rect, 1.0f, scale_in_duration)
                     .SetEase(Engine::Ease::OutBack)
                     .SetDelay(delay);
  }
  playBtn->onClick.Add([this] { OnPlayBtnClick(); });
  mapBtn->onClick.Add([this] { SafeInvoke(showMap); });
  auto& bus = Events::EventBusEx::Instance();
  bus.AddListener(Events::Listener<Events::LevelUnlockedEvt>(this, &HomeScene::OnLevelUnlocked));
  bus.AddListener(
      Events::Listener<Events::IntelligenceUpdateEvt>(this, &HomeScene::OnIntelligence));
  // Tells OnDestroy that there is something to remove; a screen destroyed before its Start ran has
  // no listeners on the bus.
  listening = true;
}

void HomeScene::OnDestroy() {
  StopPlayBtnTween();
  if (!listening) return;
  auto& bus = Events::EventBusEx::Instance();
  // The listeners hold this object's address, so they must leave the bus before it goes. Each pair
  // of event and method added in Start needs its counterpart here.
  bus.RemoveListener(Events::Listener<Events::LevelUnlockedEvt>(this, &HomeScene::OnLevelUnlocked));
  bus.RemoveListener(
      Events::Listener<Events::IntelligenceUpdateEvt>(this, &HomeScene::OnIntelligence));
}

void HomeScene::ShowLevelLabel() {
  const Level* latest = LevelManager::Instance().LatestLevel();
  // Level ids count from 0 and labels from 1, so id 11 reads 12; with no latest level the label
  // shows 1.
  playBtnlevelTxt->SetText(Language("Level") + " " + std::to_string(latest ? latest->id + 1 : 1));
}

void HomeScene::UpdateIntelligence() {
  intelligenceTxt->SetText(std::to_string(gameData().Intelligence()));
}

void HomeScene::OnLevelUnlocked(const Events::LevelUnlockedEvt&) { ShowLevelLabel(); }

void HomeScene::OnIntelligence(const Events::IntelligenceUpdateEvt&) { UpdateIntelligence(); }

void HomeScene::StartPlayBtnTween() {
  playBtnOutlineRtf->gameObject()->SetActive(true);
  Engine::Sequence pulse = world().tweens().CreateSequence(playBtnOutlineRtf);
  pulse
      .Append(Engine::TweenScale(*playBtnOutlineRtf, pulse_scale, pulse_duration)
                  .SetEase(Engine::Ease::InQuad))
      .Append(Engine::TweenScale(*playBtnOutlineRtf, 1.0f, pulse_duration)
                  .SetEase(Engine::Ease::OutQuad));
  // Loops without end, one beat taking 0.8 s up and 0.8 s down, until StopPlayBtnTween kills it.
  pulse.SetLoops(-1);
  Engine::RectTransform* outline = playBtnOutlineRtf;
  // A kill can come in mid-beat, so the scale is put back to 1. The callback captures the outline
  // itself and does not need this component.
  pulse.OnKill([outline] { outline->SetLocalScale({1, 1, 1}); });
  playBtnTween = pulse;
}

void HomeScene::StopPlayBtnTween() { playBtnTween.Kill(); }

void HomeScene::OnPlayBtnClick() {
  StopPlayBtnTween();
  LevelManager& levels = LevelManager::Instance();
  Level* latest = levels.LatestLevel();
  Sight* sight = levels.LatestSight();
  // Without a latest level there is nothing to deal, and the screen stays up.
  if (!latest) return;
  if (!firstLaunch) {
    Hide();
    SafeInvoke(startLevel, *latest);
    // A level that no sight claims has a null parent; it is dealt without a change of backdrop.
    if (latest->parent) SafeInvoke(showSightBg, *latest->parent, enter_bg_duration);
    return;
  }
  firstLaunch = false;
  Hide();
  if (sight) SafeInvoke(showSightBg, *sight, enter_bg_duration);
  SafeInvoke(hideToolBar);
  // Runs either at once or later, when the card closes, so it captures by value: the local sight
  // is gone by then. It also ends the busy state.
  auto toMap = [this, sight] {
    introducing = false;
    if (mapController) mapController->ShowFirstTime(sight);
  };
  NewSightDialog* card = sight ? NewSightDialog::Build() : nullptr;
  // No sight, or no card built for it: go to the map right away, possibly with a null sight.
  if (!card) return toMap();
  introducing = true;
  card->SetSight(*sight);
  card->AppendAfterClose(toMap);
}

}  // namespace Dev::Klondike::UI
