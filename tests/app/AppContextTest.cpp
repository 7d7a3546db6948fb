// The country lookup and the exception reports: an answer that is not a JSON object is
// never stored (the previous one stays), a lookup runs at most once a day, the country
// falls back to the locale's; exception reports go to the day's file, other messages not.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "AppFixture.h"
#include "ExceptionHandler.h"
#include "engine/WebClient.h"

namespace Dev::Klondike::Testing {
namespace {

class CountryLookupTest : public AppFixture {
 protected:
  // Serves text from a file address and waits for the answer.
  bool Lookup(const std::string& answer) {
    EngineIoTest::TempFolder::Write(data / "answer.json", answer);
    AppContext& app = AppContext::Instance();
    app.localInformationEndpoint = "file://" + (data / "answer.json").string();
    bool done = false;
    if (!app.AsyncDownloadLocalInformation(web, [&] { done = true; })) return false;
    // The answer comes from the web client's thread: wait in real time, up to five seconds.
    return StepUntil(
        [&] {
          if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return done;
        },
        1000);
  }
  std::string Stored() const {
    return ReadWholeFile((data / "localIp.json").string()).value_or("");
  }
  Engine::WebClient web{world->mainLoopTasks()};
};

TEST_F(CountryLookupTest, OnlyAJsonObjectIsStored) {
  ASSERT_TRUE(Lookup(R"({"countryCode":"DE"})"));
  EXPECT_EQ(AppContext::Instance().GetCountryCode(), "DE");
  Zara::Dev::PersistenceData::DeleteKey(AppContext::KEY_LOCAL_IP_DAY);
  ASSERT_TRUE(Lookup("<html>busy</html>"));
  EXPECT_EQ(Stored(), R"({"countryCode":"DE"})");
}

TEST_F(CountryLookupTest, RunsAtMostOnceADayAndNotWithoutAnAddress) {
  ASSERT_TRUE(Lookup(R"({"countryCode":"FR"})"));
  EXPECT_FALSE(Lookup(R"({"countryCode":"IT"})"));
  EXPECT_EQ(AppContext::Instance().GetCountryCode(), "FR");
  Zara::Dev::PersistenceData::DeleteKey(AppContext::KEY_LOCAL_IP_DAY);
  AppContext::Instance().localInformationEndpoint.clear();
  EXPECT_FALSE(AppContext::Instance().AsyncDownloadLocalInformation(web));
}

TEST_F(CountryLookupTest, WithoutALookupTheLocaleGivesTheCountry) {
  ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
  EXPECT_EQ(AppContext::Instance().GetCountryCode(), "BR");
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(AppContext::Instance().GetCountryCode(), "");
  ::unsetenv("LC_ALL");
}

TEST(ExceptionHandlerTest, ExceptionsGoToTheDaysFileAndNothingElseDoes) {
  EngineIoTest::TempFolder folder;
  const ExceptionHandler handler(folder.Path());
  EXPECT_FALSE(handler.Handler("just a line", "", LogType::Log));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  ASSERT_TRUE(handler.Handler("bad thing", "at frame", LogType::Exception));
  const Zara::Dev::DateTime today = Zara::Dev::DateTime::Now();
  const std::string text = EngineIoTest::TempFolder::Read(handler.FileOf(today));
  EXPECT_EQ(text.rfind("\n time:", 0), 0u);
  EXPECT_NE(text.find("\n msg:bad thing\n traceat frame"), std::string::npos);
  EXPECT_EQ(handler.FileOf({.year = 2026, .month = 1, .day = 7}).filename(),
            "error_log_202617.txt");
}

}  // namespace
}  // namespace Dev::Klondike::Testing
