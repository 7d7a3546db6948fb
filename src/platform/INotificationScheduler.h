// What the reminders need of the phone's notification service: a channel, local
// notifications scheduled for a time with attached data, cancel all, and the notification
// that opened the application. The desktop keeps a store of them in the data folder.
// Main thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Zara::Dev {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
};

struct ScheduledNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  bool autoCancel = true;
  std::chrono::system_clock::time_point fireTime;
  std::string data;  // compact JSON handed back when the player opens it
};

class INotificationScheduler {
 public:
  virtual ~INotificationScheduler() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  // Cancels every scheduled and shown notification of the application.
  virtual void CancelAll() = 0;
  // The attached data of the notification that last opened the application; none when it
  // was opened otherwise.
  virtual std::optional<std::string> OpenedFromData() const = 0;
  virtual std::size_t ScheduledCount() const = 0;
};

}  // namespace Zara::Dev
