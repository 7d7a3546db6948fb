/*
 * Runs XdgUrlOpener against a small shell script that takes the opener's place and records its
 * arguments in a file beside itself. The test reads that file back to see what the started program
 * really received. The other tests cover the address filter and an opener path that does not
 * exist.
 */
#include "XdgUrlOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "TempFolder.h"

namespace {

using EngineIoTest::TempFolder;
using Zara::Dev::XdgUrlOpener;

// A stand-in opener that writes each argument it got on its own line.
std::string RecordingOpener(const TempFolder& folder) {
  const auto script = folder / "opener";
  // The script writes to a temporary name and then renames it, so a waiting reader finds either no
  // file or the whole of it.
  TempFolder::Write(script,
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                    "mv \"$0.args.tmp\" \"$0.args\"\n");
  ::chmod(script.c_str(), 0755);
  return script.string();
}

// Polls for up to 2000 x 5 ms, about 10 seconds, because the script runs in a process of its own.
std::string WaitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return TempFolder::Read(file);
}

TEST(XdgUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  TempFolder folder;
  XdgUrlOpener opener(RecordingOpener(folder));
  const std::string url =
      "mailto:support@klondike.example?subject=Support%20$(touch%20pwned)&body=;rm`x`";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(WaitForFile(folder / "opener.args"), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(XdgUrlOpenerTest, OnlyWebAndMailAddressesAreOpened) {
  for (const char* url :
       {"https://klondike.example/rate", "http://x.example/a?b=c", "mailto:a@b"}) {
    EXPECT_TRUE(XdgUrlOpener::IsOpenable(url)) << url;
  }
  for (const char* url : {"", "--help", "file:///etc/passwd", "javascript:alert(1)",
                          "https://a.example/x y", "https://a.example/\n--x", "HTTPS://upper"}) {
    EXPECT_FALSE(XdgUrlOpener::IsOpenable(url)) << url;
  }
  XdgUrlOpener opener("/nonexistent/opener");
  EXPECT_FALSE(opener.Open("--version"));
}

TEST(XdgUrlOpenerTest, AMissingOpenerIsAFailureNotACrash) {
  XdgUrlOpener opener("/nonexistent/opener");
  EXPECT_FALSE(opener.Open("https://klondike.example/rate"));
}

}  // namespace
