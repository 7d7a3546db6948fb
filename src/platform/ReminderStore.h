// The desktop's notification service: the scheduled reminders and their channel kept in
// "reminders.json" in the data folder, rewritten atomically on every change, so that the
// next month's reminders can be looked at after a session. The notification that "opened"
// the game is given on the command line. A store that does not parse reads as empty
// (logged) and is replaced on the next change. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "INotificationScheduler.h"

namespace Zara::Dev {

class ReminderStore final : public INotificationScheduler {
 public:
  static constexpr const char* file_name = "reminders.json";

  explicit ReminderStore(std::filesystem::path dataDir);

  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const ScheduledNotification& notification) override;
  void CancelAll() override;
  std::optional<std::string> OpenedFromData() const override { return openedFrom; }
  std::size_t ScheduledCount() const override { return reminders.size(); }

  // As if the player had tapped a reminder with that attached data.
  void SetOpenedFrom(std::string data) { openedFrom = std::move(data); }
  void ClearOpenedFrom() { openedFrom.reset(); }
  const std::vector<ScheduledNotification>& Reminders() const { return reminders; }
  const std::filesystem::path& File() const { return file; }

 private:
  void Load();
  void Write() const;

  std::filesystem::path file;
  std::optional<NotificationChannel> channel;
  std::vector<ScheduledNotification> reminders;
  std::optional<std::string> openedFrom;
};

}  // namespace Zara::Dev
