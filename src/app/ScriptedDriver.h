// Plays a script of actions through the same paths a player's finger and keys take: card
// actions on the table, taps on named buttons, the back key, waits, and the application's
// pause and resume. Each action is sent only once the scene, the screen, the table and the
// dialogs are idle, so a run depends on game time alone, never on the machine's speed.
// Main thread only; called once per frame before the world's tick.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class World;
}  // namespace Engine

namespace Dev::Klondike {

class PlayScene;

class ScriptedDriver {
 public:
  static constexpr float default_wait = 0.5f;
  // Frames an action's touches need to arrive and start what they start.
  static constexpr int settle_frames = 2;

  // Splits texts of actions separated by blanks.
  static std::vector<std::string> Tokens(const std::vector<std::string>& scripts);

  ScriptedDriver(Engine::World& world, std::vector<std::string> actions);

  // Sends the next action when everything is idle; settled runs (with the number of
  // actions sent) each time the previous action's effects are over.
  void Step(const std::function<void(std::size_t played)>& settled = {});
  // Every action was sent and everything is idle again.
  bool Finished() const;
  std::size_t Played() const { return next; }
  std::size_t Total() const { return actions.size(); }

  // The scene is up, no dialog opens or closes, and the table (when shown) is at rest.
  static bool IsIdle(Engine::World& world);
  // The topmost active, interactable button of that name in the live scenes, or none.
  static Engine::Button* FindButton(Engine::World& world, const std::string& name);
  // A tap at the object's centre lands on it (or on one of its children).
  static bool Reaches(Engine::World& world, const Engine::GameObject& object);
  // The play screen's button of a tool action ("undo", "new", "hint", "wand", "shuffle",
  // "auto"), or none.
  static Engine::GameObject* ToolButton(const PlayScene& play, const std::string& action);
  // The largest size the script's resize actions ask for (0 by 0 without any).
  static std::pair<int, int> LargestResize(const std::vector<std::string>& actions);

  // Resizes the screen for resize:WxH (the back end's resize); without it the action fails.
  std::function<bool(int width, int height)> resizeScreen;

 private:
  bool Send(const std::string& action);
  bool SendCardAction(const std::string& action);
  bool StartHold(const std::string& action);
  void StepHold();

  Engine::World& world;
  std::vector<std::string> actions;
  std::size_t next = 0;
  int settleLeft = settle_frames;
  double waitUntil = 0;
  std::size_t settledReported = 0;
  // A card held by the mouse and moved round over the table until a time.
  struct Hold {
    bool active = false;
    Engine::Vector2 grab;
    float radius = 0;  // signed: the circle lies on the side of the screen's middle
    double from = 0;
    double until = 0;
  } hold;
};

}  // namespace Dev::Klondike
