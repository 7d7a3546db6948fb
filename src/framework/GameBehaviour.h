// The base of the game's screens, views and dialogs: the player data, texts of the current
// language and of the theme table, actions queued onto the main loop from any thread, log
// lines and safe tween kills. The application plugs in the text tables and the main-loop
// queue when it starts; until then a text lookup answers its key.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EasyBehaviour.h"
#include "GameData.h"
#include "engine/Tween.h"

namespace Zara::Dev {
class CallbackTasks;
}

namespace Dev::Klondike {

// A text table lookup: the text of a key, or none when the table lacks it.
using TextLookup = std::function<std::optional<std::string>(const std::string& key)>;

// What every game behaviour and plain game object reaches.
class ObjectDependGame {
 public:
  virtual ~ObjectDependGame() = default;
  static GameData& gameData() { return GameData::Instance(); }
};

class GameBehaviour : public Zara::Dev::EasyBehaviour {
 public:
  static GameData& gameData() { return GameData::Instance(); }

  // Set by the application: the current language's table, the theme's table, the queue.
  static inline TextLookup languageTable;
  static inline TextLookup themeTable;
  static inline Zara::Dev::CallbackTasks* mainLoopTasks = nullptr;

  static std::string Language(const std::string& key);
  static std::string ThemeLocalization(const std::string& key);
  // The language's text used as a composite format: "{0}", "{1}", … take the arguments; a
  // text with a broken placeholder is shown as it is.
  static std::string LanFormat(const std::string& key, const std::vector<std::string>& args);
  static std::string Format(const std::string& text, const std::vector<std::string>& args);

  // Queues the action on the main loop; safe from any thread.
  static void RunOnMainLoop(std::function<void()> action);
  static std::function<void()> RunOnMainLoopAction(std::function<void()> action);

  static void PLog(const std::string& msg);
  static void DevLog(const std::string& msg);
  // Kills a playing tween, first jumping to its end when complete is true.
  static void SafeKill(const Engine::Tween& tween, bool complete);
};

}  // namespace Dev::Klondike
