/*
 * Checks a store that keeps scheduled reminders in a JSON file in the data folder, so that they
 * are still there when the program starts again. A restart is played by building a second store on
 * the same folder, which has to read everything back from disk. Damaged files must lead to an
 * empty store that still works. The reminder that opened the game is passed in separately and
 * handed back as given.
 */
#include "ReminderStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

using EngineIoTest::TempFolder;
using Zara::Dev::ReminderStore;
using Zara::Dev::ScheduledNotification;

ScheduledNotification Reminder(int day, const std::string& text) {
  ScheduledNotification n;
  n.channelId = "brackenmoor.channel";
  n.title = "Solitaire";
  n.text = text;
  // Day 20000 after the epoch is 2024-10-04, so Reminder(1, ...) fires on 2024-10-05 at midnight
  // UTC. Whole days leave no fraction of a second that could be lost in the file.
  n.fireTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * (20000 + day)));
  n.data = R"({"from_notification":true,"notification_msg_id":1})";
  return n;
}

TEST(ReminderStoreTest, ScheduledRemindersSurviveInTheDataFolder) {
  TempFolder folder;
  {
    // The inner block destroys this store before the file is read, so the checks below see only
    // what reached the disk.
    ReminderStore store(folder.Path());
    store.RegisterChannel({"brackenmoor.channel", "Wayfell Channel", "Wayfell Notification", 4});
    store.Schedule(Reminder(1, "Come back"));
    store.Schedule(Reminder(2, "Your cards wait \"here\""));
  }
  const auto json = nlohmann::json::parse(TempFolder::Read(folder / "reminders.json"));
  EXPECT_EQ(json["channel"]["id"], "brackenmoor.channel");
  ASSERT_EQ(json["reminders"].size(), 2u);
  EXPECT_EQ(json["reminders"][0]["fireTime"], "2024-10-05T00:00:00Z");

  ReminderStore again(folder.Path());
  ASSERT_EQ(again.ScheduledCount(), 2u);
  EXPECT_EQ(again.Reminders()[1].text, "Your cards wait \"here\"");
  EXPECT_EQ(again.Reminders()[1].fireTime, Reminder(2, "").fireTime);
  EXPECT_EQ(again.Reminders()[1].data, Reminder(2, "").data);
  again.CancelAll();
  // A new store does the counting, which shows that cancelling changed the file and not just the
  // list in memory.
  EXPECT_EQ(ReminderStore(folder.Path()).ScheduledCount(), 0u);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename(), "reminders.json") << "no temporary file left behind";
  }
}

TEST(ReminderStoreTest, AStoreThatDoesNotParseStartsEmptyAndIsReplaced) {
  // The texts run from not JSON at all to valid JSON of the wrong shape: an array at the top, a
  // number for the list, and a word for a time.
  for (const char* text : {"", "{", "[]", "{\"reminders\": 3}",
                           "{\"reminders\": [{\"fireTimeSeconds\": \"soon\"}]}"}) {
    SCOPED_TRACE(text);
    TempFolder folder;
    TempFolder::Write(folder / "reminders.json", text);
    ReminderStore store(folder.Path());
    EXPECT_EQ(store.ScheduledCount(), 0u);
    store.Schedule(Reminder(1, "again"));
    // The new reminder is read back through a fresh store, so the unreadable file must have been
    // replaced by a good one.
    EXPECT_EQ(ReminderStore(folder.Path()).ScheduledCount(), 1u);
  }
}

TEST(ReminderStoreTest, TheOpeningReminderIsTheOneGiven) {
  TempFolder folder;
  ReminderStore store(folder.Path());
  EXPECT_FALSE(store.OpenedFromData().has_value());
  store.SetOpenedFrom("{\"notification_msg_id\":2}");
  EXPECT_EQ(store.OpenedFromData(), "{\"notification_msg_id\":2}");
}

}  // namespace
