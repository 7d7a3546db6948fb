/*
 * Collects the state of the running game into one JSON object, mostly by asking the singletons and
 * the canvas controller. Make calls one small helper per section, and each helper copes with a
 * missing screen or manager by writing null, a zero, an empty value or "none". The level and board
 * sections appear only when there is a game, and frameCpu only after a measurement was started.
 * The ordered JSON type keeps the keys in the order they are added.
 */
#include "SessionReport.h"

#include <cmath>

#include "BackgroundManager.h"
#include "CanvasController.h"
#include "GameAudios.h"
#include "GameContext.h"
#include "GameDialogManager.h"
#include "LevelManager.h"
#include "ScriptedDriver.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

using Json = nlohmann::ordered_json;

Json Buttons(Engine::World& world) {
  Json names = Json::array();
  world.VisitDrawOrder([&](const Engine::GameObject& object, float) {
    auto* button = object.GetComponent<Engine::Button>();
    // Buttons that a tap at their centre would not reach, such as those under an open dialog, are
    // left out. The names follow the draw order and can repeat.
    if (button && button->IsInteractable() && ScriptedDriver::Reaches(world, object))
      names.push_back(object.name());
  });
  return names;
}

Json Board(const KlondikeGame& game, const CanvasController* canvas) {
  const PlayScene* play = canvas ? canvas->playScene : nullptr;
  // CountPlacedCards follows playGameScene without a check, so it is called only when this is
  // true; otherwise inPlace is 0.
  const bool built = play && play->playGameScene;
  return Json{
      {"levelId", game.levelId},   {"draw", game.draw},
      {"won", game.complete},      {"inPlace", built ? SessionReport::CountPlacedCards(*play) : 0},
      {"score", game.ShowScore()}, {"moves", game.MoveCount()},
      {"time", game.time}};
}

Json TourPosition(const KlondikeGame& game) {
  // A default Json is null, so a game without a level, or a tour without a latest one, reads as
  // null and not as a made-up id.
  const Level* latest = LevelManager::Instance().LatestLevel();
  return Json{{"current", game.level ? Json(game.level->id) : Json()},
              {"latest", latest ? Json(latest->id) : Json()}};
}

// The effects started during the run, by file name without its extension.
Json Sounds() {
  Json sounds = Json::object();
  if (const GameAudios* audios = GameAudios::Instance()) {
    // A file named move.wav is listed as move. A name without a dot stays whole, because rfind
    // then gives npos and substr takes everything. Two files that differ only in extension would
    // share a key, and the later count would replace the earlier.
    for (const auto& [file, count] : audios->playedCounts())
      sounds[file.substr(0, file.rfind('.'))] = count;
  }
  return sounds;
}

// Whether the victory dialog is open and how far its showing has come.
Json Victory(const CanvasController* canvas) {
  const PlayScene* play = canvas ? canvas->playScene : nullptr;
  const UI::VictoryDialog* dialog = play ? play->victoryDialog.Get() : nullptr;
  // Without a dialog, open is the only key, so a reader has to check it before asking for the
  // others.
  if (!dialog) return Json{{"open", false}};
  return Json{{"open", true},
              {"buttons", dialog->ButtonsShown()},
              {"chosen", dialog->Chosen()},
              {"reward", dialog->RewardOffered()},
              {"progress", dialog->ProgressText()},
              {"sightUnlocked", dialog->SightUnlocked()},
              {"intelligenceAdded", dialog->AddedIntelligence()}};
}

// The card theme chosen and what the background shows: the home picture or a sight's.
Json ThemeShown(const GameContext* context) {
  Json theme{{"cardTheme", context ? context->gameTheme.cardThemeId : ""},
             {"cardBack", context ? context->gameTheme.cardBack : ""}};
  const BackgroundManager* background = BackgroundManager::Instance();
  const bool home = background && background->IsHomeShown();
  // ShownSight is asked only while a sight is showing, and may still give null; the background
  // then reads "none".
  const Sight* sight =
      background && background->IsSightShown() ? background->ShownSight() : nullptr;
  theme["background"] = home ? "home" : sight ? "sight" : "none";
  // A sight with no parent theme still reports its image name, with a null themeId.
  theme["themeId"] = sight && sight->parent ? Json(sight->parent->id) : Json();
  theme["sight"] = sight ? Json(sight->imageName) : Json();
  return theme;
}

// Where the tour map's pointer stands and how far the map is scrolled from its top.
Json Map(const CanvasController* canvas) {
  const UI::MapController* map = canvas ? canvas->mapController : nullptr;
  // Without a map the scroll is a plain 0, so that key stays a number; the pointer is null, as it
  // also is on a map with no pointer level.
  if (!map) return Json{{"pointer", nullptr}, {"scroll", 0}};
  const Level* level = map->PointerLevel();
  return Json{{"pointer", level ? Json(level->id) : Json()}, {"scroll", map->ScrollOffset()}};
}

// What the home screen's play button says.
Json Home(const CanvasController* canvas) {
  const UI::HomeScene* home = canvas ? canvas->homeScene : nullptr;
  return Json{{"label", home ? home->PlayLabel() : ""}};
}

// Milliseconds to the microsecond, so figures read as measured.
double Ms(double value) { return std::round(value * 1000.0) / 1000.0; }

// The times pass through Ms, which rounds to three decimals: 1.23456 becomes 1.235. The frame
// count is written as it is.
Json FrameCpu(const Engine::FrameCpuFigures& f) {
  return Json{{"frames", f.frames},
              {"threadMeanMs", Ms(f.threadMeanMs)},
              {"threadP50Ms", Ms(f.threadP50Ms)},
              {"threadP99Ms", Ms(f.threadP99Ms)},
              {"threadMaxMs", Ms(f.threadMaxMs)},
              {"processMeanMs", Ms(f.processMeanMs)},
              {"processP99Ms", Ms(f.processP99Ms)}};
}

}  // namespace

// Compares where each card's transform stands with where ComputePos says it belongs, so a card
// still on its way is not counted. The caller must make sure that playGameScene exists.
int SessionReport::CountPlacedCards(const PlayScene& play) {
  int placed = 0;
  for (const GameCard* card : play.playGameScene->gameCards) {
    const Engine::Vector3 want = play.playGameScene->ComputePos(*card->card);
    const Engine::Vector3 at = card->rectTransform().localPosition();
    // Both axes must be less than half a unit off: with a target x of 100, a card at 100.4 counts
    // and one at 100.5 does not. Depth is not compared.
    if (std::abs(want.x - at.x) < 0.5f && std::abs(want.y - at.y) < 0.5f) ++placed;
  }
  return placed;
}

// Reads the state as it stands at the call, so it has to run while the world and its active scene
// still exist. The played and total counts come from the caller and are passed straight through.
Json SessionReport::Make(Engine::World& world, std::size_t played, std::size_t total) {
  const GameContext* context = GameContext::Instance();
  const CanvasController* canvas = context ? context->canvasController : nullptr;
  const auto* dialogs = UI::GameDialogManager::Instance();
  const GameData& data = GameData::Instance();
  // The context's texts have the first say; the stored setting is used only without a context. If
  // the chosen one is empty, the report says "en".
  const std::string language = context ? context->texts.CurrentLanguage() : data.Language();
  Json report{{"scene", world.activeScene().name()},
              {"screen", canvas ? ScreenName(canvas->CurrentScreen()) : ""},
              {"dialogs", dialogs ? Json(dialogs->DialogNames()) : Json::array()},
              {"buttons", Buttons(world)},
              {"language", language.empty() ? "en" : language},
              {"sounds", Sounds()},
              {"coins", data.CoinCount()},
              {"intelligence", data.Intelligence()}};
  // Both sections need the game itself, so they are left out entirely without one, while the
  // sections below are written in any case.
  if (context && context->klondikeGame) {
    report["level"] = TourPosition(*context->klondikeGame);
    report["board"] = Board(*context->klondikeGame, canvas);
  }
  report["victory"] = Victory(canvas);
  report["theme"] = ThemeShown(context);
  report["map"] = Map(canvas);
  report["home"] = Home(canvas);
  report["actions"] = Json{{"played", played}, {"of", total}};
  if (world.frameCpu().WasStarted()) report["frameCpu"] = FrameCpu(world.frameCpu().Figures());
  return report;
}

}  // namespace Dev::Klondike
