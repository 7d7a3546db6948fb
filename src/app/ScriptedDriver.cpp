/*
 * Turns action texts into input on the world's event system, one action at a time. Step carries on
 * a running hold, or counts down the settle frames, or checks the wait time and IsIdle; once those
 * are passed, it gives the next text to Send, which leaves what it does not recognise to
 * SendCardAction. The position moves on even when an action fails, so a bad one is logged and
 * skipped. Waits and holds are measured on the world's clock, so the world has to tick between
 * calls or they never end.
 */
#include "ScriptedDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "CanvasController.h"
#include "GameContext.h"
#include "GameDialogManager.h"
#include "TableGestures.h"
#include "engine/ButtonFocus.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

CanvasController* Canvas() {
  GameContext* context = GameContext::Instance();
  return context ? context->canvasController : nullptr;
}

// The play screen when it is the one showing.
PlayScene* ShownTable() {
  // A result that is not null also has a playGameScene, which is why the callers use that pointer
  // without checking it.
  CanvasController* canvas = Canvas();
  if (!canvas || canvas->CurrentScreen() != MainScreen::Game) return nullptr;
  return canvas->playScene && canvas->playScene->playGameScene ? canvas->playScene : nullptr;
}

// "WxH" as two positive numbers, else none.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  std::istringstream in(text);
  int width = 0;
  int height = 0;
  char x = 0;
  // The eof test refuses trailing text: 800x600 passes, while 800x600px stops before the end of
  // the text and is refused.
  if (!(in >> width >> x >> height) || x != 'x' || width <= 0 || height <= 0 || !in.eof())
    return std::nullopt;
  return std::pair{width, height};
}

}  // namespace

bool ScriptedDriver::Reaches(Engine::World& world, const Engine::GameObject& object) {
  return Engine::ButtonFocus::Reaches(world, object);
}

Engine::GameObject* ScriptedDriver::ToolButton(const PlayScene& play, const std::string& action) {
  const std::pair<const char*, Engine::Button*> tools[] = {{"undo", play.undoBtn},
                                                           {"hint", play.hintBtn},
                                                           {"wand", play.magicBtn},
                                                           {"shuffle", play.shuffleBtn},
                                                           {"auto", play.autoCompleteBtn}};
  for (const auto& [name, button] : tools) {
    // A known action whose button is missing gives null just as an unknown one does;
    // SendCardAction then tries its card prefixes and ends in false.
    if (action == name) return button ? button->gameObject() : nullptr;
  }
  return nullptr;
}

std::pair<int, int> ScriptedDriver::LargestResize(const std::vector<std::string>& actions) {
  std::pair<int, int> largest{0, 0};
  for (const std::string& action : actions) {
    if (action.rfind("resize:", 0) != 0) continue;
    if (const auto size = ParseSize(action.substr(7))) {
      // Width and height are maximised separately, so 800x600 and 600x900 together give 800x900, a
      // size that neither action asked for.
      largest.first = std::max(largest.first, size->first);
      largest.second = std::max(largest.second, size->second);
    }
  }
  return largest;
}

// The scripts are joined in their given order into one list.
std::vector<std::string> ScriptedDriver::Tokens(const std::vector<std::string>& scripts) {
  std::vector<std::string> tokens;
  for (const std::string& script : scripts) {
    std::istringstream in(script);
    for (std::string token; in >> token;) tokens.push_back(token);
  }
  return tokens;
}

// The world is kept by reference and must outlive the driver.
ScriptedDriver::ScriptedDriver(Engine::World& world, std::vector<std::string> actions)
    : world(world), actions(std::move(actions)) {}

// Without a game context or its canvas controller the answer is false, so a script holds back
// until the game is up. A missing dialog manager, map or home screen does not hold it up.
bool ScriptedDriver::IsIdle(Engine::World& world) {
  if (world.sceneManager().isLoading()) return false;
  const CanvasController* canvas = Canvas();
  if (!canvas || !canvas->IsReady()) return false;
  if (const auto* dialogs = UI::GameDialogManager::Instance(); dialogs && dialogs->IsAnimating())
    return false;
  if (canvas->mapController && canvas->mapController->IsBusy()) return false;
  if (canvas->homeScene && canvas->homeScene->IsBusy()) return false;
  // A theme download runs in real time: a run waits for it to land or fail, whatever the
  // machine's speed.
  if (const GameContext* context = GameContext::Instance();
      context && context->assetBundleManager && context->assetBundleManager->IsDownloading())
    return false;
  // The table's state counts only while the play screen is showing.
  return canvas->CurrentScreen() != MainScreen::Game || canvas->IsTableIdle();
}

Engine::Button* ScriptedDriver::FindButton(Engine::World& world, const std::string& name) {
  Engine::Button* found = nullptr;
  world.VisitDrawOrder([&](const Engine::GameObject& object, float) {
    if (object.name() != name) return;
    auto* button = object.GetComponent<Engine::Button>();
    // Later visits overwrite earlier ones, so the button drawn last, the one on top, is kept.
    if (button && button->IsInteractable()) found = button;
  });
  return found;
}

void ScriptedDriver::Step(const std::function<void(std::size_t)>& settled) {
  // A hold takes over the whole step, so no other action is sent between its press and its
  // release.
  if (hold.active) {
    StepHold();
    return;
  }
  // After an action is sent, the next two calls only count down; the third is the first that can
  // send another. The counter also starts at two, so the first action waits in the same way.
  if (settleLeft > 0) {
    --settleLeft;
    return;
  }
  if (world.clock().timeAsDouble() < waitUntil || !IsIdle(world)) return;
  // The count is compared with the last one reported, so idle frames do not report it again, and
  // nothing is reported before the first action.
  if (settled && next > settledReported) {
    settledReported = next;
    settled(next);
  }
  if (next >= actions.size()) return;
  const std::string& action = actions[next++];
  if (!Send(action)) Engine::Log::Warn("scripted action " + action + " was not sent");
  settleLeft = settle_frames;
}

bool ScriptedDriver::Finished() const {
  // An idle moment alone is not enough: in the frames just after a send, the touch may not have
  // started anything yet, so the settle frames must have run out too.
  return !hold.active && next >= actions.size() && settleLeft == 0 &&
         world.clock().timeAsDouble() >= waitUntil && IsIdle(world);
}

bool ScriptedDriver::Send(const std::string& action) {
  if (action == "back") {
    world.eventSystem().PressBack();
    return true;
  }
  if (action == "wait" || action.rfind("wait:", 0) == 0) {
    float seconds = default_wait;
    // At game time 10, wait:2 sets waitUntil to 12. A plain wait, or one with nothing after the
    // colon, keeps the default. Text that is not a number makes the extraction store 0, and a
    // negative number is raised to 0.
    if (action.size() > 5) std::istringstream(action.substr(5)) >> seconds;
    waitUntil = world.clock().timeAsDouble() + std::max(0.0f, seconds);
    return true;
  }
  if (action == "pause" || action == "resume") {
    GameContext* context = GameContext::Instance();
    if (context) context->OnApplicationPause(action == "pause");
    return context != nullptr;
  }
  if (action.rfind("key:", 0) == 0) {
    const auto press = Engine::KeyPress::Parse(action.substr(4));
    if (press) world.eventSystem().PressKey(*press);
    return press.has_value();
  }
  if (action == "measure" || action == "measure:end") {
    // The session report includes the frame figures once a measurement has been started.
    if (action == "measure") {
      world.frameCpu().Start();
    } else {
      world.frameCpu().Stop();
    }
    return true;
  }
  if (action.rfind("resize:", 0) == 0) {
    const auto size = ParseSize(action.substr(7));
    // Fails on a malformed size, without a resizeScreen callback, or when the callback itself
    // returns false.
    return size && resizeScreen && resizeScreen(size->first, size->second);
  }
  if (action.rfind("button:", 0) == 0) {
    Engine::Button* button = FindButton(world, action.substr(7));
    if (!button) return false;
    if (!Reaches(world, *button->gameObject()))
      Engine::Log::Warn(action + " is covered; the tap goes to what lies over it");
    world.eventSystem().TapCenterOf(*button->gameObject());
    return true;
  }
  return SendCardAction(action);
}

// Every card action needs the play screen to be showing; on any other screen it fails without
// touching anything.
bool ScriptedDriver::SendCardAction(const std::string& action) {
  PlayScene* play = ShownTable();
  if (!play) return false;
  Engine::EventSystem& input = world.eventSystem();
  if (action == "stock")
    return TableGestures::TapNear(input, *play->playGameScene->stockRtf, 40), true;
  if (Engine::GameObject* button = ToolButton(*play, action)) {
    TableGestures::TapNear(input, button->rectTransform(), 40);
    return true;
  }
  int id = 0;
  if (action.rfind("tap:", 0) == 0) {
    std::istringstream(action.substr(4)) >> id;
    GameCard* card = play->playGameScene->GetGameCard(id);
    if (card) TableGestures::TapNear(input, card->rectTransform());
    return card != nullptr;
  }
  if (action.rfind("hold:", 0) == 0) return StartHold(action);
  if (action.rfind("drop:", 0) == 0) {
    int type = 0;
    char colon = 0;
    // In drop:12:3, 12 is the card's id and 3 the numeric value of the ParentType to drop it on.
    std::istringstream(action.substr(5)) >> id >> colon >> type;
    const GameCard* card = play->playGameScene->GetGameCard(id);
    return card && TableGestures::DragOnto(input, *play->playGameScene, *card,
                                           static_cast<ParentType>(type));
  }
  return false;
}

// hold:ID:SECONDS: the mouse presses the card's top strip (the card and those above it are
// picked up) and circles with it for that long, then lets go where it pressed, so the run
// goes back where it was.
bool ScriptedDriver::StartHold(const std::string& action) {
  PlayScene* play = ShownTable();
  int id = 0;
  char colon = 0;
  float seconds = 0;
  std::istringstream(action.substr(5)) >> id >> colon >> seconds;
  const GameCard* card = play ? play->playGameScene->GetGameCard(id) : nullptr;
  // An unknown card, a wrong separator or a length that is not positive is refused before the
  // press, so no pointer is left down.
  if (!card || colon != ':' || !(seconds > 0)) return false;
  const Engine::Rect rect = card->rectTransform().worldRect();
  hold.grab = {rect.x + rect.width / 2, rect.y + rect.height - TableGestures::tap_from_top};
  // Towards the middle of the screen, so the circle stays on it.
  hold.radius = (hold.grab.x < world.screenSize().x / 2 ? -1.0f : 1.0f) * world.screenSize().x / 4;
  hold.from = world.clock().timeAsDouble();
  // A hold of 1.5 seconds begun at game time 10 ends at 11.5.
  hold.until = hold.from + seconds;
  hold.active = true;
  world.eventSystem().PointerDown(0, hold.grab);
  return true;
}

// Runs once per Step while the hold is active. The pointer's place is computed from the time
// elapsed, not added up frame by frame, so the frame rate does not change the path.
void ScriptedDriver::StepHold() {
  const double now = world.clock().timeAsDouble();
  Engine::EventSystem& input = world.eventSystem();
  if (now >= hold.until) {
    input.PointerUp(0, hold.grab);
    hold.active = false;
    // The release may send cards moving, so it gets settle frames of its own.
    settleLeft = settle_frames;
    return;
  }
  // One turn a second, starting and ending at the grab.
  const double angle = 2 * std::numbers::pi * (now - hold.from);
  // The cosine less one is 0 at the start and -2 at half a turn. On a screen 1080 wide with the
  // grab at x 200, the radius is -270, so x runs from 200 to 740 and back.
  const auto dx = static_cast<float>(hold.radius * (std::cos(angle) - 1));
  const auto dy = static_cast<float>(hold.radius * std::sin(angle));
  input.PointerMove(0, {hold.grab.x + dx, hold.grab.y + dy});
}

}  // namespace Dev::Klondike
