#include "GameNotifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServiceFakes.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using Dev::Klondike::GameNotifications;
using Zara::Dev::DateTime;

struct Host final : Engine::Behaviour {
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

class GameNotificationsTest : public ::testing::Test {
 protected:
  GameNotificationsTest() {
    host = world.CreateObject("context")->AddComponent<Host>();
    reminders.scheduler = &scheduler;
    reminders.localNow = [this] { return visit; };
  }
  // The whole schedule takes 2 + 5 x 1 + 30 x 4 seconds of game time.
  void RunSchedule() { world.StepSeconds(130.0f); }
  std::vector<DateTime> FireTimes() const {
    std::vector<DateTime> times;
    for (const auto& n : scheduler.scheduled) times.push_back(DateTime::FromTimePoint(n.fireTime));
    return times;
  }

  Engine::World world{{.fixedStep = true, .fixedStepSeconds = 0.25f}};
  Host* host = nullptr;
  ServicesTest::FakeScheduler scheduler;
  GameNotifications reminders;
  // Nine days before the clocks go forward in this test's time zone.
  DateTime visit{2026, 3, 20, 21, 30, 15};
};

TEST_F(GameNotificationsTest, InitRegistersTheChannel) {
  reminders.Init();
  ASSERT_EQ(scheduler.channels.size(), 1u);
  EXPECT_EQ(scheduler.channels[0].id, "brackenmoor.channel");
  EXPECT_EQ(scheduler.channels[0].name, "Wayfell Channel");
  EXPECT_EQ(scheduler.channels[0].description, "Wayfell Notification");
  EXPECT_EQ(scheduler.channels[0].importance, 4);
}

TEST_F(GameNotificationsTest, AVisitSchedulesFiveAtItsTimeThenNoonAndEveningForAMonth) {
  reminders.Refresh(*host);
  RunSchedule();
  const std::vector<DateTime> times = FireTimes();
  ASSERT_EQ(times.size(), 65u);
  for (int i = 0; i < 5; ++i) {
    const DateTime expected{2026, 3, 21 + i, 21, 30, 15};
    EXPECT_EQ(times[i], expected) << i;
  }
  for (int day = 1; day <= 30; ++day) {
    DateTime noon = DateTime::FromTimePoint(DateTime{2026, 3, 20 + day, 12, 0, 0}.ToTimePoint());
    DateTime evening = noon;
    evening.hour = 20;
    EXPECT_EQ(times[3 + 2 * day], noon) << day;
    EXPECT_EQ(times[4 + 2 * day], evening) << day;
  }
  EXPECT_EQ(times.back(), (DateTime{2026, 4, 19, 20, 0, 0}));
}

TEST_F(GameNotificationsTest, TheScheduleIsSpreadOverGameTimeAfterACancel) {
  reminders.Refresh(*host);
  world.StepSeconds(1.75f);
  EXPECT_EQ(scheduler.cancels, 0);
  world.StepSeconds(0.5f);
  EXPECT_EQ(scheduler.cancels, 1);
  EXPECT_EQ(scheduler.scheduled.size(), 1u);
  world.StepSeconds(5.0f);
  EXPECT_EQ(scheduler.scheduled.size(), 6u);
}

TEST_F(GameNotificationsTest, ReturningTwiceQuicklyLeavesOneFullSchedule) {
  reminders.Refresh(*host);
  world.StepSeconds(1.0f);
  reminders.Refresh(*host);
  world.StepSeconds(1.5f);
  EXPECT_EQ(scheduler.cancels, 0) << "the first routine was replaced before it cancelled";
  RunSchedule();
  EXPECT_EQ(scheduler.cancels, 1);
  EXPECT_EQ(scheduler.scheduled.size(), 65u);

  reminders.Refresh(*host);  // a later return replaces the schedule
  RunSchedule();
  EXPECT_EQ(scheduler.scheduled.size(), 65u);
}

TEST_F(GameNotificationsTest, EachReminderCarriesItsMessageAndData) {
  reminders.Refresh(*host);
  RunSchedule();
  std::set<int> seen;
  for (const auto& n : scheduler.scheduled) {
    const auto data = nlohmann::json::parse(n.data);
    const int id = data.at("notification_msg_id").get<int>();
    ASSERT_GE(id, 0);
    ASSERT_LE(id, 3);
    seen.insert(id);
    EXPECT_EQ(n.data,
              R"({"from_notification":true,"notification_msg_id":)" + std::to_string(id) + "}");
    EXPECT_EQ(n.text, "notification_msg_" + std::to_string(id)) << "no table: the key itself";
    EXPECT_EQ(n.title, "app_name");
    EXPECT_EQ(n.smallIcon, "small_icon");
    EXPECT_EQ(n.largeIcon, "large_icon");
    EXPECT_EQ(n.channelId, "brackenmoor.channel");
    EXPECT_TRUE(n.autoCancel);
  }
  EXPECT_EQ(seen.size(), 4u) << "65 random picks among four messages";
}

TEST_F(GameNotificationsTest, OpenedFromAReminderReportsItsMessage) {
  struct Case {
    std::optional<std::string> data;
    bool fromReminder;
    int type;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, -1},
      {GameNotifications::NotificationData(2), true, 2},
      {"", true, -1},
      {"{\"from_notification\":true}", true, -1},
      {"{\"notification_msg_id\":\"3\"}", true, -1},
      {"not json", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.value_or("(none)"));
    scheduler.openedFrom = c.data;
    EXPECT_EQ(reminders.IsStartFromNotification(), c.fromReminder);
    EXPECT_EQ(reminders.GetNotificationType(), c.type);
  }
}

}  // namespace
