/*
 * Assembles the theme list screen from its layout, or from an empty object when there is none, and
 * hands its controller the data and callbacks that tie it to the rest of the game. The callbacks
 * look up the dialog or the table when they run, not while the screen is built. Two of them hold
 * the canvas controller by reference, so it must outlive the list.
 */
#include "ThemeListScreen.h"

#include "BaseDialog.h"
#include "CanvasController.h"
#include "FloatingRibbon.h"
#include "FloatingRibbon2.h"
#include "GameContext.h"
#include "LevelManager.h"
#include "ScreenLayout.h"
#include "SightDetailsDialog.h"
#include "ThemeListController.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SpriteRegistry.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr const char* kLayout = "themelist.layout.json";
// Bounds the picture numbers, which run from 0 to 3: ui/theme_item_bg_0.png to
// ui/theme_item_bg_3.png.
constexpr int kBackgroundKinds = 4;

// The banner pictures, one per kind of theme background.
std::vector<std::shared_ptr<const Engine::Sprite>> BannerPictures() {
  std::vector<std::shared_ptr<const Engine::Sprite>> pictures;
  Engine::SpriteRegistry* sprites = UI::BaseDialog::layoutOptions.sprites;
  // Without a sprite registry the loop does not run and the list of pictures stays empty.
  for (int kind = 0; sprites && kind < kBackgroundKinds; ++kind)
    pictures.push_back(sprites->Get("common", "ui/theme_item_bg_" + std::to_string(kind) + ".png"));
  return pictures;
}

// The backdrop is the placeholder stretched over the screen: it shares the background's
// copy at the screen's size instead of holding the picture whole while the list is away.
void ShareBackdrop(Engine::GameObject& screen, const GameTheme* theme) {
  Engine::GameObject* backdrop = screen.FindChild("Background");
  auto* image = backdrop ? backdrop->GetComponent<Engine::Image>() : nullptr;
  if (!image || !theme) return;
  // If the theme gives no picture, the sprite that the layout set stays in place.
  if (auto picture =
          theme->GetCommonBackground(GameTheme::placeholder_picture, screen.world().screenSize()))
    image->SetSprite(std::move(picture));
}

}  // namespace

ThemeListController* BuildThemeListScreen(Engine::GameObject& canvas,
                                          CanvasController& controller) {
  Engine::GameObject* screen =
      LoadScreenLayout(canvas, kLayout, "the theme list", [](Engine::LayoutLoader& loader) {
        FloatingRibbon::RegisterLayoutReader(loader);
        FloatingRibbon2::RegisterLayoutReader(loader);
      });
  if (!screen) {
    screen = canvas.world().CreateObject("ThemeListController", &canvas);
    Engine::Log::Warn("the theme list shows nothing: no layout " + std::string(kLayout));
  }
  // Hidden before the controller is added, so the screen is not active while the controller's
  // fields are still being filled in.
  screen->SetActive(false);
  auto* list = screen->AddComponent<ThemeListController>();
  GameContext* context = GameContext::Instance();
  // Points into the game context, which must outlive the list; without a context it is null, and
  // ShareBackdrop then leaves the backdrop alone.
  list->gameTheme = context ? &context->gameTheme : nullptr;
  ShareBackdrop(*screen, list->gameTheme);
  list->catalogue = &LevelManager::Instance().config;
  list->showMapAt = [&controller](const Sight&) { controller.Show(MainScreen::Map); };
  list->showSightDetails = [](const Sight& sight) {
    if (UI::SightDetailsDialog* details = UI::SightDetailsDialog::Build()) details->SetSight(sight);
  };
  list->bgImgs = BannerPictures();
  list->onCardThemeChanged = [&controller] {
    // Reads the play scene at the moment of the change, so the table may be set up after this
    // screen; with no table there are no cards to redraw.
    const PlayScene* play = controller.playScene;
    if (!play || !play->playGameScene) return;
    for (GameCard* card : play->playGameScene->gameCards) card->UpdateSprite();
  };
  return list;
}

}  // namespace Dev::Klondike
