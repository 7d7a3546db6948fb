// Later themes fetched over loopback HTTP through the real web client and download cache:
// a server error, a stall, a truncated body and an oversized body each leave the game on
// the themes it has (the placeholder for the missing one, nothing kept in the cache, one
// more try after the delay), and a good answer brings the theme's pictures and its event.
#include "CacheBundleFetcher.h"
#include "GameEvents.h"
#include "LoopbackServer.h"
#include "ThemeFixture.h"
#include "WebTestSupport.h"
#include "engine/DownloadCache.h"
#include "engine/WebClient.h"

namespace Dev::Klondike::Testing {
namespace {

namespace Events = Zara::Dev::Framework;
using EngineIoTest::Route;

constexpr std::size_t kLimit = 64 * 1024;
constexpr const char* kPath = "/themes/theme_1";

class ThemeDownloadTest : public ThemeFixture {
 protected:
  ThemeDownloadTest() {
    EngineIoTest::NoProxies();
    // The fixture's endpoint stands for the server's address.
    auto real = Zara::Dev::MakeCacheBundleFetcher(cache, kLimit, std::chrono::milliseconds(800));
    fetch = [this, real](const std::string& address, int version, auto done) {
      real(server.Url(address.substr(std::string("file:///themes").size())), version,
           std::move(done));
    };
    Events::EventBusEx::Instance().AddListener(
        Events::Listener<Events::ThemeLoadedEvt>(this, &ThemeDownloadTest::OnLoaded));
    manager.LoadBundle("common");
    theme.HoldThemeBundle(0);
  }
  ~ThemeDownloadTest() override {
    Events::EventBusEx::Instance().RemoveListener(
        Events::Listener<Events::ThemeLoadedEvt>(this, &ThemeDownloadTest::OnLoaded));
  }
  void OnLoaded(const Events::ThemeLoadedEvt& event) { loaded.push_back(event.themeId); }

  // Frames of game time while the answers come in on the web worker.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
      world.StepSeconds(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Until the manager has asked for that many downloads and none is running.
  void WaitForAnswer(std::size_t asked) {
    for (int i = 0; i < 3000 && (downloads.size() < asked || !manager._downloadingSet.empty()); ++i)
      Run(0.1f);
  }

  static std::string ThemeOne() {
    const std::string root = std::string(sight_path) + "1/";
    const auto bytes = EngineIoTest::MakeZip(
        {{root + "large/dune.png", Png(108, 192)}, {root + "small/dune.png", Png(18, 32)}});
    return {bytes.begin(), bytes.end()};
  }

  EngineIoTest::TempFolder cacheFolder;
  Engine::WebClient web{world.mainLoopTasks()};
  Engine::DownloadCache cache{cacheFolder.Path(), web, [](const Engine::Bytes& bytes) {
                                return Zara::Dev::CheckDownloadedBundle(bytes, kLimit);
                              }};
  EngineIoTest::LoopbackServer server;
  std::vector<int> loaded;
};

TEST_F(ThemeDownloadTest, EveryFaultLeavesTheGameOnTheThemesItHas) {
  const std::string good = ThemeOne();
  struct Case {
    const char* name;
    Route route;
  };
  const std::vector<Case> cases{
      {"server error", Route{503, "busy"}},
      {"stall", Route{.stall = true}},
      {"truncated body", Route{200, good.substr(0, good.size() / 2), false, false,
                               "Content-Length: " + std::to_string(good.size()) + "\r\n"}},
      {"oversized body", Route{200, std::string(kLimit + 4096, 'x')}}};
  const Sight& dune = SightAt(1, 0);
  for (const Case& c : cases) {
    server.Add(kPath, c.route);
    const int before = server.Requests();
    downloads.clear();
    theme.HoldThemeBundle(1);  // as the background does for a sight of theme 1
    WaitForAnswer(1);
    EXPECT_FALSE(manager.Has("theme/theme_1")) << c.name;
    EXPECT_EQ(theme.GetSightOrPlaceholder(&dune, SightPictureSize::Large), theme.GetPlaceholder())
        << c.name;
    ASSERT_NE(theme.GetSightLarge(&SightAt(0, 0)), nullptr) << c.name << ": the first theme stays";
    EXPECT_FALSE(cache.IsCached(server.Url(kPath), Zara::Dev::AssetBundleManager::kCacheVersion))
        << c.name;
    // One more try about 40 seconds later, then no more.
    Run(Zara::Dev::AssetBundleManager::kRetryDelay * 2 + 1);
    WaitForAnswer(2);
    Run(60);
    EXPECT_EQ(downloads.size(), 2u) << c.name;
    EXPECT_GE(server.Requests() - before, c.route.stall ? 1 : 2) << c.name;
    EXPECT_TRUE(loaded.empty()) << c.name;
    theme.LetGoThemeBundle(1);
  }
}

TEST_F(ThemeDownloadTest, ThemeThatArrivesBringsItsPicturesAndItsEvent) {
  server.Add(kPath, Route{200, ThemeOne()});
  theme.HoldThemeBundle(1);
  WaitForAnswer(1);
  ASSERT_TRUE(manager.Has("theme/theme_1"));
  EXPECT_EQ(loaded, std::vector<int>{1});
  ASSERT_NE(theme.GetSightLarge(&SightAt(1, 0)), nullptr);
  EXPECT_EQ(theme.GetSightLarge(&SightAt(1, 0))->size(), (Engine::Vector2{108, 192}));
  EXPECT_TRUE(cache.IsCached(server.Url(kPath), Zara::Dev::AssetBundleManager::kCacheVersion));
  // Let go, it is unloaded; asked again, it comes from the cache without the server.
  theme.LetGoThemeBundle(1);
  EXPECT_FALSE(manager.Has("theme/theme_1"));
  const int served = server.Requests();
  theme.HoldThemeBundle(1);
  WaitForAnswer(2);
  EXPECT_TRUE(manager.Has("theme/theme_1"));
  EXPECT_EQ(server.Requests(), served);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
