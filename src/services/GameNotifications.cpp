/*
 * Schedules reminders for the days after a visit and reads back which one opened the game. Refresh
 * starts a routine on the given host; after a short wait it clears the old set, then goes through
 * CreateRandomNotification and CreateNotification to the scheduler, one reminder at a time. The
 * message index that NotificationData writes into a reminder is the one GetNotificationType later
 * parses out, so both must use the same key.
 */
#include "GameNotifications.h"

#include <nlohmann/json.hpp>

#include "BoundedJson.h"
#include "GameBehaviour.h"
#include "JsonRange.h"
#include "engine/Log.h"

namespace Dev::Klondike {

namespace {

Zara::Dev::DateTime AtHour(Zara::Dev::DateTime day, int hour) {
  day.hour = hour;
  day.minute = 0;
  day.second = 0;
  return day;
}

// The calendar day moves; the local time of day stays (the local clock normalises it).
Zara::Dev::DateTime AddDays(Zara::Dev::DateTime when, int days) {
  // The day may run past the month's end here: 30 plus 5 gives 35, which the trip through a time
  // point turns into a date of the next month.
  when.day += days;
  return Zara::Dev::DateTime::FromTimePoint(when.ToTimePoint());
}

}  // namespace

GameNotifications& GameNotifications::Instance() {
  static GameNotifications instance;
  return instance;
}

void GameNotifications::Init() {
  if (!scheduler) return;
  scheduler->RegisterChannel({channel_id, channel_name, channel_description, channel_importance});
}

void GameNotifications::Clear() {
  if (scheduler) scheduler->CancelAll();
}

std::string GameNotifications::NotificationData(int msgId) {
  nlohmann::ordered_json data;
  data[key_from_notification] = true;
  data[key_notification_msg_id] = msgId;
  return data.dump();
}

void GameNotifications::CreateNotification(const std::string& title, const std::string& msg,
                                           int msgId, const Zara::Dev::DateTime& fireTime) {
  if (!scheduler) return;
  Zara::Dev::ScheduledNotification notification;
  notification.channelId = channel_id;
  notification.title = title;
  notification.text = msg;
  notification.smallIcon = small_icon_id;
  notification.largeIcon = large_icon_id;
  notification.autoCancel = true;
  notification.fireTime = fireTime.ToTimePoint();
  notification.data = NotificationData(msgId);
  scheduler->Schedule(notification);
}

std::string GameNotifications::GetMessage(int msgIndex) {
  return GameBehaviour::Language("notification_msg_" + std::to_string(msgIndex));
}

std::string GameNotifications::AppName() { return GameBehaviour::Language("app_name"); }

bool GameNotifications::IsStartFromNotification() const {
  return scheduler && scheduler->OpenedFromData().has_value();
}

int GameNotifications::GetNotificationType() const {
  const auto data = scheduler ? scheduler->OpenedFromData() : std::nullopt;
  if (!data) return -1;
  std::string error;
  const auto json = Zara::Dev::IO::ParseJson(*data, error);
  if (!json || !json->is_object()) return -1;
  const auto id = json->find(key_notification_msg_id);
  if (id == json->end()) return -1;
  // An id outside 0 to INT32_MAX ends as -1, the same answer as for absent or unparsable data.
  return static_cast<int>(Zara::Dev::IO::IntegerIn(*id, 0, INT32_MAX).value_or(-1));
}

void GameNotifications::Refresh(Engine::Behaviour& host) {
  // Without this stop two routines would run side by side, and the older one would keep adding
  // reminders to the newer one's set.
  if (Engine::Behaviour* running = refreshHost.Get()) running->StopRoutine(refreshRoutine);
  refreshHost = &host;
  refreshRoutine = host.StartRoutine(RefreshRoutine());
}

void GameNotifications::CreateRandomNotification(const Zara::Dev::DateTime& fireTime) {
  const int msgId = random.Range(0, message_count);
  CreateNotification(AppName(), GetMessage(msgId), msgId, fireTime);
}

Engine::Routine GameNotifications::RefreshRoutine() {
  co_await Engine::Wait(2.0f);
  Clear();
  // Taken once, so that the dates don't drift if midnight passes during the waits, which add up to
  // 2 + 5 * 1 + 30 * 4 = 127 seconds.
  const Zara::Dev::DateTime now = localNow();
  for (int i = 1; i <= visit_time_days; ++i) {
    CreateRandomNotification(AddDays(now, i));
    co_await Engine::Wait(1.0f);
  }
  const Zara::Dev::DateTime noon = AtHour(now, noon_hour);
  const Zara::Dev::DateTime evening = AtHour(now, evening_hour);
  // Starts at 1, so nothing is set for today. With the loop above this makes 5 + 30 * 2 = 65
  // reminders, three a day for the first five days.
  for (int i = 1; i <= twice_a_day_days; ++i) {
    CreateRandomNotification(AddDays(noon, i));
    co_await Engine::Wait(2.0f);
    CreateRandomNotification(AddDays(evening, i));
    co_await Engine::Wait(2.0f);
  }
  Engine::Log::Info("reminders scheduled");
}

}  // namespace Dev::Klondike
