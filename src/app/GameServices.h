// The services the game context runs on this desktop: the ad rules over the house-ad
// client, the rating prompt's state file, the reminders over the reminder store and the
// analytics written down (and posted when an endpoint is set). Owns the stand-ins and
// plugs them and the game's facts into the rules; reports what they did. Main thread.
#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "AppOptions.h"
#include "AppServices.h"
#include "HouseAdClient.h"
#include "JsonLinesAnalyticsSink.h"
#include "ReminderStore.h"
#include "XdgUrlOpener.h"
#include "engine/AppPaths.h"

namespace Engine {
class World;
}

namespace Dev::Klondike {

class GameServices final : public AppServices {
 public:
  GameServices(Engine::World& world, const Engine::AppPaths& paths, const ServiceOptions& options);
  ~GameServices() override;

  void SetupAds(Engine::Behaviour& runner) override;
  void LogExperiment(DifficultyExperimentEnum group) override;
  void LogLaunch(int localHour) override;
  void InitNotifications() override;
  void RestoreRating() override;
  void SaveRating() override;
  void OnFrame() override;
  void OnResume() override;
  void ShowAppOpenAdIfReady() override;

  // The "ads" and "reminders" of the session report.
  void AddToReport(nlohmann::ordered_json& report) const;
  Zara::Dev::HouseAdClient* HouseAds() const { return houseAds.get(); }

 private:
  void PlugFacts();
  void PlugGameHooks();
  void ReturnToForeground();
  static std::vector<std::string> UpcomingSights();

  Engine::World& world;
  Engine::AppPaths paths;
  ServiceOptions options;
  Zara::Dev::JsonLinesAnalyticsSink analytics;
  Zara::Dev::ReminderStore reminders;
  Zara::Dev::XdgUrlOpener opener;
  std::unique_ptr<Zara::Dev::HouseAdClient> houseAds;  // none with ads off
  Engine::Behaviour* host = nullptr;
  bool returned = false;  // the start counts as the first return to the game
};

}  // namespace Dev::Klondike
