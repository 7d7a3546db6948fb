// The tour's dialogs over the layouts the art tool writes: a dialog layer that is a screen
// canvas of the reference size, English texts for the keys the dialogs format, and a
// theme table with one sight's texts. Shared by the tour dialogs' tests.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "DialogBundles.h"
#include "GameBehaviour.h"
#include "MemoryPreferenceStore.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

inline std::string BuiltLayout(const std::string& dialog) {
  std::ifstream in(std::string(KLONDIKE_TEST_LAYOUTS) + "/" + dialog + ".layout.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TourDialogs {
 public:
  explicit TourDialogs(Engine::WorldOptions options = {.fixedStep = true})
      : world(options), dialogs(world) {
    Engine::GameObject* layer = dialogs.host->gameObject();
    layer->AddComponent<Engine::CanvasScaler>();
    layer->AddComponent<Engine::Canvas>();
    layer->rectTransform().SetSizeDelta({1080, 1920});
    GameBehaviour::languageTable = Table(language);
    GameBehaviour::themeTable = Table(theme);
  }
  ~TourDialogs() {
    GameBehaviour::languageTable = nullptr;
    GameBehaviour::themeTable = nullptr;
  }

  bool Offer(const std::string& dialog) { return dialogs.Offer(dialog, BuiltLayout(dialog)); }
  bool IsOpen(const std::string& dialog) const {
    return dialogs.manager->FindDialog(dialog) != nullptr;
  }

  std::map<std::string, std::string> language{
      {"arriving_at_sight", "Arriving at {0}"},
      {"levels {0}-{1}", "Levels {0}-{1}"},
      {"msg_confirm_set_wallpaper", "Set this picture as your wallpaper?"}};
  std::map<std::string, std::string> theme{{"sight_name_0_0", "Gull Rock"},
                                           {"sight_title_0_0", "Gull Rock Lighthouse"},
                                           {"sight_content_0_0", "Six generations of keepers."}};
  Zara::Dev::Testing::AttachedStore store;
  Engine::World world;
  DialogBundles dialogs;

 private:
  static TextLookup Table(const std::map<std::string, std::string>& table) {
    return [&table](const std::string& key) -> std::optional<std::string> {
      const auto it = table.find(key);
      return it == table.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }
};

}  // namespace Dev::Klondike::Testing
