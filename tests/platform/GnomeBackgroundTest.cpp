/*
 * Checks how a picture is set as the GNOME background by running a settings program, and when that
 * is not attempted. A shell script takes the place of the real program and records its arguments,
 * so the tests can compare exactly what was run. The result comes back through a poster: Answers
 * queues it under a lock, and the test's own thread runs it with RunOne. The remaining tests cover
 * the session check and the escaping of file addresses, which need neither.
 */
#include "GnomeBackground.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "TempFolder.h"

namespace {

using EngineIoTest::TempFolder;
using Zara::Dev::GnomeBackground;

// Answers posted from the program's thread, waited for by the test.
class Answers {
 public:
  // The poster keeps a pointer to this object, so each test declares its Answers before the
  // background that uses it, and it is destroyed after it.
  GnomeBackground::Poster Poster() {
    return [this](std::function<void()> action) {
      std::lock_guard lock(mutex);
      queued.push_back(std::move(action));
      ready.notify_all();
    };
  }
  bool RunOne() {
    std::unique_lock lock(mutex);
    // The condition is checked before waiting, so an answer posted earlier is not missed. After 30
    // seconds a lost answer becomes a failed test instead of a hang.
    if (!ready.wait_for(lock, std::chrono::seconds(30), [this] { return !queued.empty(); }))
      return false;
    auto action = std::move(queued.front());
    queued.erase(queued.begin());
    // The lock is released before the action runs, because an action that posted another one would
    // otherwise block on the same mutex.
    lock.unlock();
    action();
    return true;
  }

 private:
  std::mutex mutex;
  std::condition_variable ready;
  std::vector<std::function<void()>> queued;
};

// A stand-in for gsettings that appends its arguments, one per line, and exits with code.
std::string RecordingSettings(const TempFolder& folder, int code) {
  // The script writes beside itself, to "gsettings.args", and ends each run with a "--" line, so
  // separate runs can be told apart.
  const auto script = folder / "gsettings";
  TempFolder::Write(script,
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n"
                    "echo -- >> \"$0.args\"\nexit " +
                        std::to_string(code) + "\n");
  ::chmod(script.c_str(), 0755);
  return script.string();
}

TEST(GnomeBackgroundTest, TellsGnomeSessionsFromOthers) {
  // The desktop is a colon-separated list whose entries must match whole and in the same case:
  // "ubuntu:GNOME" counts, "NOTGNOME" and "gnome" do not.
  for (const char* desktop : {"GNOME", "ubuntu:GNOME", "GNOME-Classic:GNOME", "Unity"})
    EXPECT_TRUE(GnomeBackground::IsGnomeSession(desktop)) << desktop;
  for (const char* desktop : {"", "KDE", "XFCE", "X-Cinnamon", "gnome", "NOTGNOME"})
    EXPECT_FALSE(GnomeBackground::IsGnomeSession(desktop)) << desktop;
}

TEST(GnomeBackgroundTest, TheFileAddressEscapesEverythingThatCouldBreakTheSetting) {
  EXPECT_EQ(GnomeBackground::FileUri("/home/ana/Pictures/klondike/Gull Rock.jpg"),
            "file:///home/ana/Pictures/klondike/Gull%20Rock.jpg");
  EXPECT_EQ(GnomeBackground::FileUri("/p/it's \"x\"$(y)%.jpg"),
            "file:///p/it%27s%20%22x%22%24%28y%29%25.jpg");
  // Escaping works on UTF-8 bytes, so this one character becomes three escapes.
  EXPECT_EQ(GnomeBackground::FileUri("/p/東.jpg"), "file:///p/%E6%9D%B1.jpg");
}

TEST(GnomeBackgroundTest, NotAGnomeSessionAnswersAtOnceAndRunsNothing) {
  TempFolder folder;
  Answers answers;
  GnomeBackground background(answers.Poster(), "KDE", RecordingSettings(folder, 0));
  EXPECT_FALSE(background.Available());
  int calls = 0;
  // It starts as true so that the false below can only have come from the callback.
  bool result = true;
  background.Set(folder / "a.jpg", [&](bool set) { ++calls, result = set; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_FALSE(std::filesystem::exists(folder / "gsettings.args"));
}

TEST(GnomeBackgroundTest, AMissingProgramIsNotAvailable) {
  Answers answers;
  EXPECT_FALSE(GnomeBackground(answers.Poster(), "GNOME", "/no/such/gsettings").Available());
  EXPECT_FALSE(GnomeBackground(answers.Poster(), "GNOME", "no-such-program-here").Available());
}

struct RunCase {
  int exitCode;
  bool set;
};

class Running : public ::testing::TestWithParam<RunCase> {};

// The address goes as one argument: a name with quotes and a command in it stays a name.
TEST_P(Running, HandsTheAddressAsOneArgumentAndReportsTheExit) {
  TempFolder folder;
  Answers answers;
  GnomeBackground background(answers.Poster(), "ubuntu:GNOME",
                             RecordingSettings(folder, GetParam().exitCode));
  ASSERT_TRUE(background.Available());
  const auto picture = folder / "it's $(touch pwned).jpg";
  std::optional<bool> result;
  background.Set(picture, [&](bool set) { result = set; });
  // Even if the program has already ended, the answer waits in the queue until RunOne, so callers
  // hear it on the thread they chose.
  EXPECT_FALSE(result.has_value()) << "the answer comes through the poster";
  ASSERT_TRUE(answers.RunOne());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, GetParam().set);
  // The setting's value is a quoted string. FileUri turns a quote in the name into %27, so the
  // name cannot end that string early.
  const std::string value = "'" + GnomeBackground::FileUri(picture) + "'";
  std::string expected = "set\norg.gnome.desktop.background\npicture-uri\n" + value + "\n--\n";
  // The dark variant is set only after the first run succeeds, so exit code 1 leaves one recorded
  // run and exit code 0 leaves two.
  if (GetParam().set)
    expected += "set\norg.gnome.desktop.background\npicture-uri-dark\n" + value + "\n--\n";
  EXPECT_EQ(TempFolder::Read(folder / "gsettings.args"), expected);
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(Exits, Running, ::testing::Values(RunCase{0, true}, RunCase{1, false}));

}  // namespace
