/*
 * Builds the object trees of the game's scenes when the scene manager asks for them. The splash
 * tree holds the game context and the sounds asleep and hands them to its script; the main tree
 * serves two scenes that differ only in whether they ask for the play screen at once. The main
 * tree looks up the game context for the background's theme and animation table, and does without
 * them if there is none. Components are wired by plain pointers, so the order of creation inside
 * each builder matters.
 */
#include "AppScenes.h"

#include <algorithm>

#include "AdaptiveMgr.h"
#include "AppContext.h"
#include "BackgroundLayers.h"
#include "ButtonSound.h"
#include "CallbackTasks.h"
#include "GameAudios.h"
#include "GameContext.h"
#include "GameDialogManager.h"
#include "KeyboardPlay.h"
#include "MainTopBar.h"
#include "ScreenAdaptPanel.h"
#include "SplashSceneScript.h"
#include "ThemeListScreen.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRegistry.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// The bundles the splash opens with the card theme's: the interface kit and the screens.
const std::vector<std::string> screen_bundles{"common", "screens"};

constexpr Engine::Color kNight{0.07f, 0.13f, 0.22f, 1};

// With the anchors in opposite corners and zero offsets, the rectangle equals its parent's and
// follows it when the window is resized.
Engine::GameObject* Stretched(Engine::World& world, const char* name, Engine::GameObject* parent) {
  Engine::GameObject* object = world.CreateObject(name, parent);
  Engine::RectTransform& rect = object->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return object;
}

Engine::GameObject* MainCanvas(const Engine::SceneBuild& build, const char* name) {
  Engine::GameObject* canvas = build.CreateRoot(name);
  canvas->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvas->AddComponent<Engine::Canvas>();
  return canvas;
}

// The interface kit's pictures for the play screen; any that are missing leave a shape.
PlaySceneSkin LoadSkin(Engine::SpriteRegistry* sprites) {
  PlaySceneSkin skin;
  // Without a registry every picture stays unset, and callers get a usable skin all the same.
  if (!sprites) return skin;
  auto ui = [&](const char* name) {
    return sprites->Get("common", std::string("ui/") + name + ".png");
  };
  skin.ghostGlow = ui("ghost_glow");
  skin.stockHighlight = ui("stock_highlight");
  skin.cardHighlight = ui("card_highlight");
  skin.spark = ui("particle_spark");
  skin.wand = ui("wand");
  skin.pileFrame = ui("pile_frame");
  skin.pileFoundation = ui("pile_foundation");
  skin.pileStock = ui("pile_stock");
  return skin;
}

// The interface kit's pictures for the tour map and the home screen.
MapSkin LoadMapSkin(Engine::SpriteRegistry* sprites) {
  MapSkin skin;
  if (!sprites) return skin;
  auto ui = [&](const char* name) {
    return sprites->Get("common", std::string("ui/") + name + ".png");
  };
  skin.levelUnlocked = ui("level_completed");
  skin.levelLocked = ui("level_locked");
  skin.levelLatest = ui("level_latest");
  skin.pointer = ui("level_pointer");
  skin.roundFrame = ui("round_frame");
  skin.lock = ui("lock");
  skin.info = ui("icon_star");
  skin.sightPlaceholder = ui("sight_placeholder");
  skin.popup = ui("dialog_panel");
  skin.locate = ui("btn_locate");
  skin.spotlight = ui("spotlight");
  skin.hand = ui("hand_pointer");
  skin.playButton = ui("btn_green");
  // The same picture as locate above, so replacing that file changes both buttons.
  skin.mapButton = ui("btn_locate");
  skin.outline = ui("btn_orange");
  skin.intelligence = ui("intelligence_meter");
  skin.title = ui("dialog_title");
  return skin;
}

void BuildSplash(Engine::SceneBuild& build, const SceneAssets& assets) {
  Engine::World& world = build.world();
  // The context and the sounds wake only once the splash is on screen (the splash wakes
  // them): what they load is the start's heavy part, and it happens behind the splash.
  Engine::GameObject* holder = build.CreateRoot("GameContext");
  // Comes before the components are added, so that the texts assigned below are in place by the
  // time the context wakes.
  holder->SetActive(false);
  holder->AddComponent<Zara::Dev::CallbackTasks>();
  auto* context = holder->AddComponent<GameContext>();
  context->themeConfigTxt = assets.themeConfigTxt;
  context->levelInfoTxt = assets.levelInfoTxt;
  context->levelInfoTxt_experiment = assets.levelInfoTxt_experiment;
  Engine::GameObject* sounds = build.CreateRoot("GameAudios");
  sounds->SetActive(false);
  sounds->AddComponent<GameAudios>()->audioCenter = assets.audioCenter;

  Engine::GameObject* canvas = MainCanvas(build, "SplashCanvas");
  Stretched(world, "Background", canvas)->AddComponent<Engine::Image>()->SetColor(kNight);
  Engine::GameObject* bar = world.CreateObject("ProgressBar", canvas);
  bar->rectTransform().SetSizeDelta({800, 40});
  bar->rectTransform().SetAnchoredPosition({0, -600});
  bar->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0.2f});
  // The fill always covers the whole bar and shows only a share of itself, so progress changes the
  // fill amount and not the size. It starts at 0, an empty bar.
  auto* fill = Stretched(world, "progressSlider", bar)->AddComponent<Engine::Image>();
  fill->SetColor({0.98f, 0.78f, 0.30f, 1});
  fill->SetType(Engine::ImageType::Filled);
  fill->SetFillMethod(Engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  auto* script = canvas->AddComponent<SplashSceneScript>();
  // This builder leaves both roots inactive, so a further root that should sleep through the start
  // has to be added to this list to be woken with them.
  script->wokenBehind = {holder, sounds};
  script->progressSlider = fill;
  script->extraBundles = screen_bundles;
  script->nextScene = assets.firstScene;
}

// The run's one background manager; a later scene's copy gives way to it.
void BuildBackground(Engine::SceneBuild& build, Engine::SpriteRegistry* sprites) {
  // May be null, for instance when a main scene is built without the splash before it; the table
  // then stays empty and the theme null.
  GameContext* context = GameContext::Instance();
  std::string table;
  if (context && context->assetBundleManager) {
    if (auto bytes =
            context->assetBundleManager->LoadAsset("common", "backgrounds/animations.json"))
      table.assign(bytes->begin(), bytes->end());
  }
  // Passes the address of the context's own gameTheme, not a copy, so the context must outlive the
  // background that reads it.
  BuildBackgroundLayers(build, sprites, context ? &context->gameTheme : nullptr, std::move(table));
}

// The controller is created early because the theme list, the top bar and the keyboard play all
// take it, and its fields are filled as each screen is made.
void BuildMain(Engine::SceneBuild& build, const SceneAssets& assets, bool openOnTable) {
  Engine::World& world = build.world();
  BuildBackground(build, assets.sprites);
  Engine::GameObject* canvas = MainCanvas(build, "Canvas");
  auto* adaptive = canvas->AddComponent<Adaptive::AdaptiveMgr>();
  // Replaced only when insets were given for the run; otherwise the manager keeps the safe area it
  // has by default.
  if (assets.safeArea) adaptive->safeArea = Engine::SafeArea(*assets.safeArea);
  auto* controller = canvas->AddComponent<CanvasController>();
  controller->skin = LoadSkin(assets.sprites);
  controller->firstDeal = assets.firstDeal;
  const MapSkin mapSkin = LoadMapSkin(assets.sprites);
  controller->homeScene = &UI::HomeScene::Create(*canvas, mapSkin);
  controller->mapController = &UI::MapController::Create(*canvas, mapSkin);
  controller->themeListController = BuildThemeListScreen(*canvas, *controller);
  Engine::GameObject* play = Stretched(world, "PlayScene", canvas);
  auto* safePanel = play->AddComponent<Adaptive::ScreenAdaptPanel>();
  safePanel->safeAreaRtf = &play->rectTransform();
  safePanel->adaptive = adaptive;
  controller->playScene = play->AddComponent<PlayScene>();
  // The play screen starts inactive in both scenes, also when the game is to open on it; the
  // request in firstDeal.onTable is what asks for it.
  play->SetActive(false);
  BuildMainTopBar(*canvas, adaptive, *controller);
  canvas->AddComponent<KeyboardPlay>()->canvas = controller;
  auto* dialogs = Stretched(world, "DialogLayer", canvas)->AddComponent<UI::GameDialogManager>();
  dialogs->parentTf = dialogs->gameObject();
  // Runs after the screens and the top bar are built, since one call can reach only the buttons
  // that exist under the canvas by then. Buttons created later need their sound added separately.
  ButtonSound::AddToEveryButton(*canvas);
  // An OR, so that the home scene still honours a request already in the assets: onTable true with
  // openOnTable false stays true.
  controller->firstDeal.onTable = controller->firstDeal.onTable || openOnTable;
}

}  // namespace

// Nothing is built here. A factory runs when its scene is built, possibly more than once, and each
// captures its own copy, so later changes to the caller's assets do not reach the scenes.
void RegisterScenes(Engine::SceneManager& scenes, const SceneAssets& assets) {
  scenes.Register(AppContext::splash_scene,
                  [assets](Engine::SceneBuild& build) { BuildSplash(build, assets); });
  scenes.Register(AppContext::home_scene,
                  [assets](Engine::SceneBuild& build) { BuildMain(build, assets, false); });
  scenes.Register(AppContext::single_game_scene,
                  [assets](Engine::SceneBuild& build) { BuildMain(build, assets, true); });
}

}  // namespace Dev::Klondike
