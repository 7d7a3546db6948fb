/*
 * Tests the analytics log, which writes each event as one line of JSON to a file in the data
 * folder and can also post the lines to a server. The first tests read the file back to check its
 * format, odd text and the move to a second file when it is full. The upload tests use a local
 * server and a task queue that must be pumped before results arrive. They count lines as sent,
 * dropped or queued, to show that a bad endpoint costs a limited amount of work and memory.
 */
#include "JsonLinesAnalyticsSink.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "WebTestSupport.h"

namespace {

using EngineIoTest::LoopbackServer;
using EngineIoTest::PumpUntil;
using EngineIoTest::Route;
using EngineIoTest::TempFolder;
using Zara::Dev::AnalyticsUploader;
using Zara::Dev::JsonLinesAnalyticsSink;
using Zara::Dev::UploadLimits;
using namespace std::chrono_literals;

// The newline that ends the last line adds no empty entry, so the size of the result equals the
// number of events written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLinesAnalyticsSinkTest, EachEventIsOneLineWithItsParametersInOrder) {
  TempFolder folder;
  JsonLinesAnalyticsSink sink(folder.Path());
  // A fixed clock lets the tests compare whole lines, down to the milliseconds.
  sink.clock = [] { return std::chrono::system_clock::time_point(1'798'063'509'123ms); };
  // The parameters are out of alphabetical order on purpose: an object sorted by key would give
  // para_1, para_10, para_2 and fail the comparison.
  sink.LogEvent("tool_used", {{"para_2", "undo"}, {"para_1", "12"}, {"para_10", "x"}});
  sink.LogEvent("App_Launch", {});
  sink.TrackAttribution("wins_10");
  const auto lines = Lines(TempFolder::Read(folder / "analytics.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"time":"2026-12-23T22:05:09.123Z","event":"tool_used","params":)"
                      R"({"para_2":"undo","para_1":"12","para_10":"x"}})");
  EXPECT_EQ(lines[1], R"({"time":"2026-12-23T22:05:09.123Z","event":"App_Launch","params":{}})");
  EXPECT_EQ(lines[2], R"({"time":"2026-12-23T22:05:09.123Z","attribution":"wins_10"})");
}

TEST(JsonLinesAnalyticsSinkTest, TextThatIsNotUtf8StillMakesAValidLine) {
  TempFolder folder;
  JsonLinesAnalyticsSink sink(folder.Path());
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default. The newline
  // has to be escaped too, or the event would take up two lines.
  sink.LogEvent("attribution_platform", {{"para_1", std::string("bad\xff\"quote\n")}});
  const auto lines = Lines(TempFolder::Read(folder / "analytics.jsonl"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(nlohmann::json::accept(lines[0]));
}

TEST(JsonLinesAnalyticsSinkTest, AFullFileMovesAsideAndANewOneStarts) {
  TempFolder folder;
  // The file starts at 901 of its 1000 bytes. Thirty events of about 80 bytes each need more than
  // two files, so it moves aside at least twice and the second move replaces the old x's.
  TempFolder::Write(folder / "analytics.jsonl", std::string(900, 'x') + "\n");
  JsonLinesAnalyticsSink sink(folder.Path(), 1000);
  for (int i = 0; i < 30; ++i) sink.LogEvent("start_game", {{"para_1", std::to_string(i)}});
  const auto current = TempFolder::Read(folder / "analytics.jsonl");
  const auto rotated = TempFolder::Read(folder / "analytics.1.jsonl");
  EXPECT_LE(current.size(), 1000u);
  EXPECT_LE(rotated.size(), 1000u);
  EXPECT_EQ(rotated.find("xxx"), std::string::npos) << "the oldest file was replaced";
  const auto lines = Lines(current);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(R"("para_1":"29")"), std::string::npos);
  EXPECT_EQ(sink.Written(), 30u);
}

class AnalyticsUploadTest : public ::testing::Test {
 protected:
  AnalyticsUploadTest() { EngineIoTest::NoProxies(); }

  std::unique_ptr<AnalyticsUploader> Uploader(const std::string& path, UploadLimits limits = {}) {
    return std::make_unique<AnalyticsUploader>(tasks, server.Url(path), limits);
  }
  // Answers are handled as queued tasks, so merely waiting would not be enough: the queue is
  // pumped until the uploader is idle. A false result means that did not happen.
  bool Settled(const AnalyticsUploader& uploader) {
    return PumpUntil(tasks, [&] { return !uploader.Busy(); });
  }

  // Uploaders are built on this queue and live inside the test bodies, so they are gone before the
  // fixture's members are destroyed.
  Engine::TaskQueue tasks;
  LoopbackServer server;
  TempFolder folder;
};

TEST_F(AnalyticsUploadTest, EventsArePostedAsTheyAreWritten) {
  server.Add("/events", Route{204, ""});
  JsonLinesAnalyticsSink sink(folder.Path());
  sink.SetUploader(Uploader("/events"));
  sink.LogEvent("start_game", {{"para_1", "3"}});
  // Waiting here means the first event has been dealt with before the next two are logged, so the
  // uploader has to start again from idle.
  ASSERT_TRUE(Settled(*sink.Uploader()));
  sink.LogEvent("tool_used", {{"para_1", "hint"}, {"para_2", "3"}});
  sink.LogEvent("tool_used", {{"para_1", "undo"}, {"para_2", "3"}});
  ASSERT_TRUE(Settled(*sink.Uploader()));
  EXPECT_EQ(sink.Uploader()->Sent(), 3u);
  EXPECT_EQ(sink.Uploader()->Dropped(), 0u);
  std::string posted;
  for (const auto& body : server.PostedBodies()) posted += body;
  // How the lines are split into requests is left open. Joined together, the bodies must equal the
  // file byte for byte, which checks order, line ends and that nothing was sent twice.
  EXPECT_EQ(posted, TempFolder::Read(folder / "analytics.jsonl"));
}

TEST_F(AnalyticsUploadTest, AnEndpointThatFailsGetsABoundedNumberOfTries) {
  server.Add("/refuses", Route{500, "<html>no</html>"});
  auto uploader = Uploader("/refuses", {.maxAttempts = 3});
  uploader->Enqueue("{\"event\":\"start_game\"}");
  ASSERT_TRUE(Settled(*uploader));
  EXPECT_EQ(server.Requests(), 3);
  // Dropped counts lines, not requests: three failed tries lose one line.
  EXPECT_EQ(uploader->Dropped(), 1u);
  EXPECT_EQ(uploader->Queued(), 0u);
}

TEST_F(AnalyticsUploadTest, AClosedPortDropsTheBatchToo) {
  // Here the connection itself is expected to fail, so there is no HTTP status at all, and the
  // tries must still run out.
  AnalyticsUploader uploader(tasks, "http://127.0.0.1:1/events", {.maxAttempts = 2});
  uploader.Enqueue("{}");
  ASSERT_TRUE(Settled(uploader));
  EXPECT_EQ(uploader.Dropped(), 1u);
}

TEST_F(AnalyticsUploadTest, ASlowEndpointNeverHoldsMoreThanTheCap) {
  server.Add("/stall", Route{.stall = true});
  auto uploader =
      Uploader("/stall", {.maxQueued = 20, .maxBatch = 5, .maxAttempts = 1, .timeout = 300ms});
  // The loop never pumps the queue, so no answer is handled while it runs. The first line goes out
  // alone, 20 wait, and the other 179 of the 200 are dropped.
  for (int i = 0; i < 200; ++i) uploader->Enqueue("{\"n\":" + std::to_string(i) + "}");
  EXPECT_EQ(uploader->Queued(), 21u) << "the first line in flight and the cap waiting";
  EXPECT_EQ(uploader->Dropped(), 179u);
  // With one try per batch, the stalled requests end by their 300 ms timeout. The 21 lines still
  // held are then dropped as well, which brings 179 up to 200.
  ASSERT_TRUE(PumpUntil(tasks, [&] { return uploader->Queued() == 0; }));
  EXPECT_EQ(uploader->Dropped(), 200u);
  EXPECT_EQ(uploader->Sent(), 0u);
}

}  // namespace
