/*
 * Checks how the process-wide event bus matches, orders and routes its listeners, and how events
 * that reuse one shared object behave. Recorders write their deliveries into one log owned by the
 * fixture, so a test can read both who was called and in which order. Listeners are compared by
 * value, so a removal passes a newly built one with the same receiver and handler. The bus
 * outlives the tests, and a registration must be taken back before its receiver is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEvents.h"

namespace Zara::Dev::Framework {
namespace {

struct Ping : EventBase {
  int value = 0;
};
// Adds nothing to Ping but a type of its own, which is all the routing test needs.
struct LoudPing : Ping {};

// Each test uses its own receivers; the bus is process-wide, so they clean up.
class Recorder {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string name)
      : log(log), name(std::move(name)) {}
  void OnPing(const Ping& ping) { log.push_back(name + std::to_string(ping.value)); }
  void OnPingAgain(const Ping& ping) { log.push_back(name + "again" + std::to_string(ping.value)); }
  std::vector<std::string>& log;
  std::string name;
};

class Bus : public ::testing::Test {
 protected:
  void TearDown() override {
    // Drop whatever a failing test left behind; a listener of another kind stops the loop.
    for (std::size_t left = bus.ListenerCount<Ping>(); left > 0; --left) {
      bus.RemoveListener(Listener<Ping>(&a, &Recorder::OnPing));
      bus.RemoveListener(Listener<Ping>(&a, &Recorder::OnPingAgain));
      bus.RemoveListener(Listener<Ping>(&b, &Recorder::OnPing));
      bus.RemoveListener(Listener<Ping>(&late, &Recorder::OnPing));
    }
    EXPECT_EQ(bus.ListenerCount<Ping>(), 0U) << "a test left a listener the tear-down cannot name";
  }
  void Send(int value) {
    Ping ping;
    ping.value = value;
    bus.Dispatch(ping);
  }
  EventBusEx& bus = EventBusEx::Instance();
  // Has to stay above the recorders: they hold a reference to it, so it must be built before them
  // and destroyed after them.
  std::vector<std::string> log;
  Recorder a{log, "a"};
  Recorder b{log, "b"};
  Recorder late{log, "late"};
};

TEST_F(Bus, CallsListenersInRegistrationOrder) {
  bus.AddListener(Listener<Ping>(&b, &Recorder::OnPing));
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  Send(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
}

TEST_F(Bus, SameListenerTwiceRunsTwiceAndOneRemovalLeavesOne) {
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  Send(1);
  // One removal takes out one of the two copies: value 1 is logged twice, value 2 once.
  bus.RemoveListener(Listener<Ping>(&a, &Recorder::OnPing));  // a fresh, equal value
  Send(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST_F(Bus, ListenersAreTheReceiverTogetherWithTheHandler) {
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPingAgain));
  // Here the handler matches but the receiver does not; in the next line both match. Only a full
  // match removes anything.
  bus.RemoveListener(Listener<Ping>(&b, &Recorder::OnPing));  // not registered: nothing
  bus.RemoveListener(Listener<Ping>(&a, &Recorder::OnPingAgain));
  Send(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

class Joiner {
 public:
  Joiner(EventBusEx& bus, Recorder& late, std::vector<std::string>& log)
      : bus(bus), late(late), log(log) {}
  void OnPing(const Ping&) {
    log.push_back("joiner");
    // Adds one more registration each time it runs, so a second Send in the same test would log
    // late twice.
    bus.AddListener(Listener<Ping>(&late, &Recorder::OnPing));
  }
  EventBusEx& bus;
  Recorder& late;
  std::vector<std::string>& log;
};

TEST_F(Bus, AListenerAddedDuringADispatchRunsInIt) {
  Joiner joiner(bus, late, log);
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  bus.AddListener(Listener<Ping>(&joiner, &Joiner::OnPing));
  Send(4);
  // The joiner is a local that the tear-down cannot name, so it is removed here. The late listener
  // is left to the tear-down.
  bus.RemoveListener(Listener<Ping>(&joiner, &Joiner::OnPing));
  EXPECT_EQ(log, (std::vector<std::string>{"a4", "joiner", "late4"}));
}

TEST_F(Bus, RoutesByTheExactTypeOnly) {
  bus.AddListener(Listener<Ping>(&a, &Recorder::OnPing));
  LoudPing loud;
  // LoudPing derives from Ping, yet a listener registered for Ping is not called.
  bus.Dispatch(loud);
  EXPECT_TRUE(log.empty());
  Send(5);
  EXPECT_EQ(log.size(), 1U);
}

class DialogWatcher {
 public:
  void OnDialog(const DialogEvent& e) {
    // Keeps both the address and a copy of the name: the address shows what the object holds
    // later, the copy what it held at delivery.
    seen.push_back(&e);
    names.push_back(e.dialogName);
  }
  std::vector<const DialogEvent*> seen;
  std::vector<std::string> names;
};

TEST(SharedEvents, DialogEventIsOneObjectRefilledEachTime) {
  DialogWatcher watcher;
  auto& bus = EventBusEx::Instance();
  bus.AddListener(Listener<DialogEvent>(&watcher, &DialogWatcher::OnDialog));
  DialogEvent::shared().dialogName = "PauseDialog";
  bus.Dispatch(DialogEvent::shared());
  DialogEvent::shared().dialogName = "SettingDialog";
  bus.Dispatch(DialogEvent::shared());
  bus.RemoveListener(Listener<DialogEvent>(&watcher, &DialogWatcher::OnDialog));
  ASSERT_EQ(watcher.seen.size(), 2U);
  EXPECT_EQ(watcher.seen[0], watcher.seen[1]);
  // The first delivery now reads as the second one, so a listener that needs the contents after
  // its call has to copy them.
  EXPECT_EQ(watcher.seen[0]->dialogName, "SettingDialog");
  EXPECT_EQ(watcher.names, (std::vector<std::string>{"PauseDialog", "SettingDialog"}));
}

void RecordEat(const EatRaycasterEvt& e);
// At namespace scope because the listener is a free function and has no receiver to keep results
// in.
std::vector<bool> eats;
void RecordEat(const EatRaycasterEvt& e) { eats.push_back(e.eat); }

TEST(SharedEvents, EatRaycasterDispatchSetsTheSharedFlag) {
  auto& bus = EventBusEx::Instance();
  bus.AddListener(Listener<EatRaycasterEvt>(&RecordEat));
  EatRaycasterEvt::DispatchEvt(true);
  EatRaycasterEvt::DispatchEvt(false);
  bus.RemoveListener(Listener<EatRaycasterEvt>(&RecordEat));
  // Sent after the removal, so it must not show up in the list.
  EatRaycasterEvt::DispatchEvt(true);
  EXPECT_EQ(eats, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Zara::Dev::Framework
