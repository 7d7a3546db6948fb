/*
 * Tests the web client against a loopback server and local files: the kinds of error, timeouts,
 * size limits, and when callbacks run. Send returns before the answer is there, and the answer is
 * later posted to a task queue that the test has to drain. The fixture's Get hides this by pumping
 * the queue until the callback has fired, while the last two tests handle the queue themselves to
 * check the timing.
 */
#include "engine/WebClient.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "WebTestSupport.h"

namespace {

using namespace std::chrono_literals;
using Engine::WebClient;
using Engine::WebError;
using Engine::WebRequest;
using Engine::WebResponse;
using EngineIoTest::LoopbackServer;
using EngineIoTest::PumpUntil;
using EngineIoTest::Route;
using EngineIoTest::TempFolder;

std::string Text(const Engine::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() { EngineIoTest::NoProxies(); }

  WebResponse Get(WebRequest request) {
    std::optional<WebResponse> answer;
    web_.Send(std::move(request), [&](WebResponse response) { answer = std::move(response); });
    EXPECT_TRUE(PumpUntil(tasks_, [&] { return answer.has_value(); })) << "no answer";
    // With no answer the expectation has already failed, and a default response lets the test go
    // on without reading an empty optional.
    return answer.value_or(WebResponse{});
  }
  WebResponse Get(const std::string& url) { return Get(WebRequest{.url = url}); }

  // Declared before web_, which is built with a reference to it; members are destroyed in reverse
  // order, so the client goes first.
  Engine::TaskQueue tasks_;
  WebClient web_{tasks_};
  LoopbackServer server_;
  TempFolder folder_;
};

TEST_F(WebClientTest, AnswersAndErrorsComeBackWithTheirKind) {
  server_.Add("/themes/theme_3", Route{200, "bundle bytes"});
  server_.Add("/gone", Route{404, "no such theme"});
  server_.Add("/broken", Route{500, ""});
  // A web address that redirects to a local file has to be refused, although a file address given
  // directly is allowed. The response keeps the status 302 of the redirect.
  server_.Add("/to-file", Route{302, "", false, true, "Location: file:///etc/hostname\r\n"});
  // The name contains a space and the request spells it %20, so the client must decode the address
  // to find the file.
  TempFolder::Write(folder_ / "local bundle", "local bytes");
  struct Case {
    std::string url;
    WebError error;
    long status;
    const char* body;
    const char* inText;
  };
  const std::vector<Case> cases = {
      {server_.Url("/themes/theme_3"), WebError::None, 200, "bundle bytes", ""},
      {server_.Url("/gone"), WebError::HttpStatus, 404, "no such theme", "404"},
      {server_.Url("/broken"), WebError::HttpStatus, 500, "", "500"},
      {"file://" + (folder_ / "local%20bundle").string(), WebError::None, 0, "local bytes", ""},
      {"file://" + (folder_ / "missing").string(), WebError::Network, 0, "", "missing"},
      {server_.Url("/to-file"), WebError::BadAddress, 302, "", "bad address"},
      {"ftp://127.0.0.1/x", WebError::BadAddress, 0, "", "bad address"},
      {"", WebError::BadAddress, 0, "", "empty"},
      {"http://127.0.0.1:1/closed-port", WebError::Network, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebResponse response = Get(c.url);
    EXPECT_EQ(response.error, c.error) << response.errorText;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(Text(response.body), c.body);
    EXPECT_EQ(response.errorText.empty(), c.error == WebError::None) << response.errorText;
    // An empty inText is found in any string, so those cases make no demand on the wording.
    EXPECT_NE(response.errorText.find(c.inText), std::string::npos) << response.errorText;
  }
}

TEST_F(WebClientTest, AStallEndsInATimeout) {
  server_.Add("/stall", Route{.stall = true});
  // The server reads the request and then stays silent, so only the 300 ms limit can end the wait.
  const WebResponse response = Get(WebRequest{.url = server_.Url("/stall"), .timeout = 300ms});
  EXPECT_EQ(response.error, WebError::Timeout) << response.errorText;
  EXPECT_FALSE(response.errorText.empty());
}

TEST_F(WebClientTest, BodiesOverTheLimitAreRefusedWithOrWithoutALength) {
  const std::string big(300 * 1024, 'b');
  server_.Add("/big", Route{200, big});
  // Sent without a Content-Length, so the client can learn the size only by counting the bytes as
  // they arrive.
  server_.Add("/big-unsized", Route{200, big, false, false});
  TempFolder::Write(folder_ / "big", big);
  for (const std::string& url :
       {server_.Url("/big"), server_.Url("/big-unsized"), "file://" + (folder_ / "big").string()}) {
    SCOPED_TRACE(url);
    // The body is 307200 bytes against a limit of 102400. A refused response must not hand over
    // the part already received.
    const WebResponse refused = Get(WebRequest{.url = url, .maxBytes = 100 * 1024});
    EXPECT_EQ(refused.error, WebError::TooLarge) << refused.errorText;
    EXPECT_TRUE(refused.body.empty());
    // The limit is inclusive: a body of exactly maxBytes is accepted.
    const WebResponse fits = Get(WebRequest{.url = url, .maxBytes = big.size()});
    EXPECT_EQ(fits.error, WebError::None) << fits.errorText;
    EXPECT_EQ(fits.body.size(), big.size());
  }
}

TEST_F(WebClientTest, ResultsArriveOnlyWhenTheMainLoopDrains) {
  server_.Add("/a", Route{200, "a"});
  bool answered = false;
  std::thread::id answeredOn;
  web_.Send(WebRequest{.url = server_.Url("/a")}, [&](WebResponse) {
    answered = true;
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(answered) << "never from inside Send";
  // Waits for the answer to be queued without draining it, giving up after 5000 sleeps of a
  // millisecond. The callback must still not have run at that point.
  for (int i = 0; i < 5000 && tasks_.Count() == 0; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(tasks_.Count(), 1u);
  EXPECT_FALSE(answered);
  tasks_.Drain();
  EXPECT_TRUE(answered);
  // The callback runs on the thread that calls Drain and not on one belonging to the client.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(WebClientTest, CancelledAndOrphanedRequestsNeverCallBack) {
  server_.Add("/stall", Route{.stall = true});
  server_.Add("/a", Route{200, "a"});
  bool cancelledCalled = false;
  const auto id = web_.Send(WebRequest{.url = server_.Url("/stall")},
                            [&](WebResponse) { cancelledCalled = true; });
  web_.Cancel(id);
  // A later request still gets through, so the worker has moved past the cancelled one.
  EXPECT_EQ(Get(server_.Url("/a")).error, WebError::None);
  EXPECT_FALSE(cancelledCalled);

  // A separate queue is used because it has to outlive the short-lived client below.
  Engine::TaskQueue tasks;
  bool orphanCalled = false;
  {
    WebClient shortLived(tasks);
    shortLived.Send(WebRequest{.url = server_.Url("/a")},
                    [&](WebResponse) { orphanCalled = true; });
    // The answer should already be in the queue when the client is destroyed at the end of this
    // block, so it is the drain afterwards that must skip the callback.
    for (int i = 0; i < 5000 && tasks.Count() == 0; ++i) std::this_thread::sleep_for(1ms);
  }
  tasks.Drain();
  EXPECT_FALSE(orphanCalled) << "the client that sent it is gone";
}

}  // namespace
