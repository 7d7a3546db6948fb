// Keeps a month of reminder notifications scheduled: registers their channel at start-up
// and, on every return to the game, cancels all and schedules a fresh set counted from
// that visit, spread over about two minutes of game time so no frame schedules them all.
// Says whether the game was opened from a reminder and which message it showed. Reaches
// the notification service through the plugged-in scheduler (none: nothing happens).
// Main thread only; the scheduling runs as a routine on the host it is given.
#pragma once

#include <functional>
#include <string>

#include "DateTime.h"
#include "INotificationScheduler.h"
#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike {

class GameNotifications {
 public:
  static constexpr const char* channel_id = "brackenmoor.channel";
  static constexpr const char* channel_name = "Wayfell Channel";
  static constexpr const char* channel_description = "Wayfell Notification";
  static constexpr int channel_importance = 4;  // high
  static constexpr const char* large_icon_id = "large_icon";
  static constexpr const char* small_icon_id = "small_icon";
  static constexpr const char* key_from_notification = "from_notification";
  static constexpr const char* key_notification_msg_id = "notification_msg_id";
  static constexpr int message_count = 4;  // "notification_msg_0" … "notification_msg_3"
  static constexpr int visit_time_days = 5;
  static constexpr int twice_a_day_days = 30;
  static constexpr int noon_hour = 12;
  static constexpr int evening_hour = 20;

  static GameNotifications& Instance();

  // Plugged in by the application.
  Zara::Dev::INotificationScheduler* scheduler = nullptr;
  std::function<Zara::Dev::DateTime()> localNow = &Zara::Dev::DateTime::Now;
  Engine::Random random;

  // Registers the reminders' channel.
  void Init();
  // Cancels every scheduled and shown reminder.
  void Clear();
  void CreateNotification(const std::string& title, const std::string& msg, int msgId,
                          const Zara::Dev::DateTime& fireTime);
  static std::string GetMessage(int msgIndex);
  static std::string AppName();
  bool IsStartFromNotification() const;
  // The message index of the reminder that opened the game; -1 when none or no data.
  int GetNotificationType() const;
  // Replaces a running scheduling routine on the host by a new one.
  void Refresh(Engine::Behaviour& host);

  // The attached data of a reminder with that message index.
  static std::string NotificationData(int msgId);

 private:
  Engine::Routine RefreshRoutine();
  void CreateRandomNotification(const Zara::Dev::DateTime& fireTime);

  Engine::WeakRef<Engine::Behaviour> refreshHost;
  Engine::RoutineHandle refreshRoutine;
};

}  // namespace Dev::Klondike
