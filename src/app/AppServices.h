// The services the game context starts and consults along the way: ad placement,
// analytics, reminders, the rating prompt and the consent step. Each operation does
// nothing here; the services, as they are built, override what they take part in.
#pragma once

#include "GameData.h"

namespace Engine {
class Behaviour;
}

namespace Dev::Klondike {

class AppServices {
 public:
  virtual ~AppServices() = default;
  // The ad strategy gets its runner at start-up.
  virtual void SetupAds(Engine::Behaviour& runner) { (void)runner; }
  // The analytics event of the player's difficulty-experiment group, once per installation.
  virtual void LogExperiment(DifficultyExperimentEnum group) { (void)group; }
  virtual void LogLaunch(int localHour) { (void)localHour; }
  virtual void InitNotifications() {}
  virtual void RestoreRating() {}
  virtual void SaveRating() {}
  virtual void RunConsent() {}
  // The ad strategy's work of every frame.
  virtual void OnFrame() {}
  // A resume: the reminder bookkeeping of every resume.
  virtual void OnResume() {}
  // A later resume: shows an app-open ad when the rules allow one and it is loaded.
  virtual void ShowAppOpenAdIfReady() {}
};

}  // namespace Dev::Klondike
