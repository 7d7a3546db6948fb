// Application-wide constants (scene names, reference screen sizes) and the country lookup:
// the cached answer of an IP geolocation endpoint in the data folder, refreshed at most
// once a day after start-up and never blocking it. Depends on the engine's web client.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Vector2.h"

namespace Engine {
class WebClient;
}

namespace Dev::Klondike {

class AppContext {
 public:
  static constexpr const char* splash_scene = "Splash";
  static constexpr const char* home_scene = "Home";
  static constexpr const char* single_game_scene = "SingleGame";
  static constexpr Engine::Vector2 targetDimensionPort{1080, 1920};
  static constexpr Engine::Vector2 targetDimensionLand{1920, 1080};
  static constexpr unsigned int multigame_version = 1;
  static constexpr const char* local_ip_file = "localIp.json";
  // The day of the last lookup, so that a lookup runs at most once a day.
  static constexpr const char* KEY_LOCAL_IP_DAY = "key_local_ip_lookup_day";

  static AppContext& Instance();

  // The cached lookup's "countryCode", else the device's country as the platform says.
  std::string GetCountryCode() const;
  // Starts the lookup when an endpoint is set and none ran today; the answer is stored
  // only when it looks like a JSON object. done (optional) runs when the answer is in.
  bool AsyncDownloadLocalInformation(Engine::WebClient& web, std::function<void()> done = {});
  static bool IsJsonStr(const std::string& text);

  std::filesystem::path dataDir;
  std::string localInformationEndpoint;  // empty: no lookup
};

}  // namespace Dev::Klondike
