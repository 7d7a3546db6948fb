/*
 * Checks bundle loading and downloading against real zip files written to a temporary folder for
 * each test: how users are counted, how lists report progress, and how a theme is fetched,
 * retried, opened and announced. The fixture plays the server. A download ends up in its Fetch,
 * which notes the address, takes the next scripted response and queues the answer on the world's
 * main loop, so nothing arrives until the test steps frames. The event bus and the log sink
 * outlive a test and have to be released after it. One test replaces the scripted server with the
 * real web client and download cache.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AssetBundleManager.h"
#include "CacheBundleFetcher.h"
#include "GameEvents.h"
#include "RulesLog.h"
#include "TestZip.h"
#include "engine/BundleManifest.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zara::Dev {
namespace {

namespace Events = Framework;
using EngineIoTest::MakeZip;

// A behaviour without any action of its own; the manager is constructed with a component that
// lives in the world, and this is the plainest one.
class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// Creates missing parent folders first, which ids with a slash such as theme/theme_0 need. The
// stream is a temporary, so the file is closed and complete when the function returns.
void WriteBytes(const std::filesystem::path& file, const Engine::Bytes& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Keeps the ids of announced themes in order of arrival, so a test can check both which themes
// were announced and how often.
class ThemeWatcher {
 public:
  void OnLoaded(const Events::ThemeLoadedEvt& e) { themes.push_back(e.themeId); }
  std::vector<int> themes;
};

// A packaged streaming-assets folder: the manifest, a dialog that needs the interface
// kit, the card backs and the first theme.
class Bundles : public ::testing::Test {
 protected:
  // The process id and the test's name make the folder unique, so tests running side by side in
  // several processes do not delete each other's files.
  static std::filesystem::path TestRoot() {
    return std::filesystem::temp_directory_path() /
           ("klondike-bundles-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }

  void SetUp() override {
    // Clears what an interrupted run may have left under the same name.
    std::filesystem::remove_all(root);
    Engine::BundleManifest manifest;
    manifest.Add("_GameBundles", {});
    manifest.Add("uikit", {});
    // The only entry with a dependency; the counting tests use it to see that uikit is opened and
    // closed along with the dialog.
    manifest.Add("pausedialog", {"uikit"});
    manifest.Add("cardback", {});
    manifest.Add("theme/theme_0", {});
    const std::string text = manifest.ToJson();
    const auto folder = root / "GameBundles";
    // The manifest is itself packed as a bundle, with its JSON text as the single entry.
    WriteBytes(folder / "_GameBundles", MakeZip({{"assetbundlemanifest", text}}));
    WriteBytes(folder / "uikit", MakeZip({{"button.png", "png"}}));
    WriteBytes(folder / "pausedialog", MakeZip({{"pausedialog.json", "{}"}}));
    WriteBytes(folder / "cardback", MakeZip({{"cardback0.png", "back"}}));
    WriteBytes(folder / "theme" / "theme_0", MakeZip({{"bg.jpg", "bg"}}));
    ::Dev::Klondike::SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    bus.AddListener(Events::Listener<Events::ThemeLoadedEvt>(&watcher, &ThemeWatcher::OnLoaded));
    // Comes last because the manifest has to be on disk before Setup can read it.
    manager.Setup("_GameBundles");
  }
  void TearDown() override {
    // The bus is a single shared instance. A listener left behind would point to a watcher that is
    // destroyed with this fixture. It is removed by building an equal listener from the same
    // object and method.
    bus.RemoveListener(Events::Listener<Events::ThemeLoadedEvt>(&watcher, &ThemeWatcher::OnLoaded));
    ::Dev::Klondike::SetLogSink(nullptr);
    std::filesystem::remove_all(root);
  }
  // An id without an entry counts as zero, so tests need not care whether the counter drops
  // entries or keeps them at zero.
  int Count(const std::string& id) const {
    const auto& counts = manager.refCounter.GetNameToCount();
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
  }

  // Answers each fetch on the next frame with the next scripted response.
  void Fetch(const std::string& address, int,
             std::function<void(Engine::IoResult<Engine::Bytes>)> done) {
    // Noted before the response is chosen, so the list counts every request, failed ones included.
    addresses.push_back(address);
    Engine::IoResult<Engine::Bytes> response =
        responses.empty() ? Engine::IoResult<Engine::Bytes>::Failure("no response scripted")
                          : std::move(responses.front());
    // The front response was only moved from above and still sits in the queue; it must go, or the
    // next fetch would get the emptied one.
    if (!responses.empty()) responses.pop_front();
    // The lambda is mutable because it moves its own copy of the response into the callback, so
    // each answer is good for one call.
    auto answer = [done, response]() mutable { done(std::move(response)); };
    // Held answers keep a download in flight for as long as a test wants to look at that state.
    if (holdResponses) {
      held.push_back(answer);
    } else {
      world.mainLoopTasks().Append(answer);
    }
  }
  void ReleaseHeld() {
    // Releasing only queues the answers; a frame still has to be stepped before they arrive.
    for (auto& answer : held) world.mainLoopTasks().Append(answer);
    held.clear();
  }

  bool holdResponses = false;
  std::vector<std::function<void()>> held;

  // The members from here on are initialised in this order: the manager takes the host and the
  // root, and the host is created in the world, so all three must stand above it.
  std::filesystem::path root = TestRoot();
  Engine::World world{{.fixedStep = true}};
  Host* host = world.CreateObject("GameContext")->AddComponent<Host>();
  std::deque<Engine::IoResult<Engine::Bytes>> responses;
  std::vector<std::string> addresses;
  // The last argument passes each fetch on to this fixture, and so to the scripted responses.
  AssetBundleManager manager{host, root, "https://themes.example", [this](auto&&... args) {
                               Fetch(std::forward<decltype(args)>(args)...);
                             }};
  Events::EventBusEx& bus = Events::EventBusEx::Instance();
  ThemeWatcher watcher;
  std::vector<std::string> logged;
};

TEST_F(Bundles, LoadBundleCountsTheBundleAndWhatItNeeds) {
  ASSERT_TRUE(manager.manifest.has_value());
  ASSERT_NE(manager.LoadBundle("pausedialog"), nullptr);
  ASSERT_NE(manager.LoadBundle("pausedialog"), nullptr);  // the same dialog opened twice
  EXPECT_EQ(Count("pausedialog"), 2);
  EXPECT_EQ(Count("uikit"), 2);
  // The count falls from 2 to 1, which keeps both the dialog and the bundle it needs open; the
  // second call brings both to 0 and closes them.
  manager.Unload("pausedialog");
  EXPECT_TRUE(manager.Has("pausedialog"));
  EXPECT_TRUE(manager.Has("uikit", "button.png"));
  manager.Unload("pausedialog");
  EXPECT_FALSE(manager.Has("pausedialog"));
  EXPECT_FALSE(manager.Has("uikit"));
  // A surplus call must not lower the count of uikit either, or it could close a bundle that
  // another dialog still uses.
  manager.Unload("pausedialog");  // no count: nothing
  EXPECT_EQ(Count("uikit"), 0);
}

TEST_F(Bundles, AssetsComeOutOfOpenBundlesOnly) {
  // Asking for an asset does not open its bundle; the same request succeeds once LoadBundle has
  // been called.
  EXPECT_FALSE(manager.LoadAsset("cardback", "cardback0.png").has_value());
  manager.LoadBundle("cardback");
  const auto bytes = manager.LoadAsset("cardback", "cardback0.png");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "back");
  EXPECT_FALSE(manager.LoadAsset("cardback", "cardback9.png").has_value());
}

TEST_F(Bundles, MissingOrUnsafeBundlesGiveNone) {
  EXPECT_EQ(manager.LoadBundle("cardface7"), nullptr);
  EXPECT_EQ(Count("cardface7"), 1);  // counted even so, as every user gives it back
  EXPECT_EQ(manager.LoadBundle("../outside"), nullptr);
  // An id that climbs out of the bundle folder gets an empty path, so there is no file to open.
  EXPECT_TRUE(manager.Path("../outside").empty());
}

TEST_F(Bundles, LoadingAListReportsProgressPerBundle) {
  // Opened beforehand so that the list below contains one bundle that needs no loading.
  manager.LoadBundle("cardback");
  std::vector<float> progress;
  bool all = false;
  manager.onProgress.Add([&](float p) { progress.push_back(p); });
  manager.onLoadedAll.Add([&](const Ids&) { all = true; });
  manager.Load(Ids{"pausedialog", "cardback", "theme/theme_0"});
  world.StepFrames(10);
  // One report for each id in the list, the open one included. The uikit bundle, pulled in by the
  // dialog, gets no report of its own.
  ASSERT_EQ(progress.size(), 3U);
  EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
  EXPECT_FLOAT_EQ(progress[1], 2.0f / 3);
  EXPECT_FLOAT_EQ(progress[2], 1.0f);
  EXPECT_TRUE(all);
  // Still 1: loading a list does not count a bundle again that was open already.
  EXPECT_EQ(Count("cardback"), 1);
  EXPECT_EQ(Count("uikit"), 1);
  EXPECT_TRUE(manager.Has("theme/theme_0"));
}

TEST_F(Bundles, ADownloadedThemeIsOpenedAndAnnounced) {
  responses.push_back(Engine::IoResult<Engine::Bytes>::Success(MakeZip({{"bg.jpg", "t12"}})));
  std::vector<std::string> downloaded;
  manager.onDownloaded.Add([&](const std::string& id) { downloaded.push_back(id); });
  manager.Download("theme/theme_12");
  world.StepFrames(10);
  // The address is the endpoint, then "themes", then the part of the id after the slash.
  EXPECT_EQ(addresses, (std::vector<std::string>{"https://themes.example/themes/theme_12"}));
  EXPECT_EQ(downloaded, (std::vector<std::string>{"theme/theme_12"}));
  EXPECT_EQ(watcher.themes, (std::vector<int>{12}));
  EXPECT_TRUE(manager.Has("theme/theme_12", "bg.jpg"));

  manager.Download("theme/theme_12");  // open already: reported, not announced again
  world.StepFrames(5);
  EXPECT_EQ(downloaded.size(), 2U);
  EXPECT_EQ(watcher.themes.size(), 1U);
  // The second request was answered from the open bundle, without another fetch.
  EXPECT_EQ(addresses.size(), 1U);
}

TEST_F(Bundles, ARunningDownloadAskedForAgainEndsQuietly) {
  responses.push_back(Engine::IoResult<Engine::Bytes>::Success(MakeZip({{"bg.jpg", "t3"}})));
  int reports = 0;
  manager.onDownloaded.Add([&](const std::string&) { ++reports; });
  // Without holding the answer, the first download would be finished before the second is asked
  // for, and the two would not overlap.
  holdResponses = true;
  manager.Download("theme/theme_3");
  world.StepFrames(5);  // the first is now waiting for its response
  manager.Download("theme/theme_3");
  world.StepFrames(5);
  ReleaseHeld();
  world.StepFrames(5);
  EXPECT_EQ(addresses.size(), 1U);
  // The second request neither fetches nor reports; the first one's report stands for both.
  EXPECT_EQ(reports, 1);
}

// Scripted runs wait on this: a download counts from its fetch until its answer is taken,
// whatever the answer; a failed try waiting for its retry does not count.
TEST_F(Bundles, ADownloadIsRunningUntilItsAnswerIsTaken) {
  struct Case {
    const char* what;
    bool succeed;
  };
  const std::vector<Case> cases = {{"landed", true}, {"failed", false}};
  // Each case takes a new number, because a theme opened by an earlier case would not be fetched
  // again.
  int themeNumber = 30;
  for (const Case& c : cases) {
    responses.push_back(c.succeed
                            ? Engine::IoResult<Engine::Bytes>::Success(MakeZip({{"bg.jpg", "x"}}))
                            : Engine::IoResult<Engine::Bytes>::Failure("HTTP 503"));
    holdResponses = true;
    EXPECT_FALSE(manager.IsDownloading()) << c.what;
    manager.Download("theme/theme_" + std::to_string(themeNumber++));
    world.StepFrames(5);
    EXPECT_TRUE(manager.IsDownloading()) << c.what;
    ReleaseHeld();
    world.StepFrames(5);
    EXPECT_FALSE(manager.IsDownloading()) << c.what;
    holdResponses = false;
    // At 60 fixed steps a second this is 45 s, past the 40 s wait for the retry. The failed case
    // has no second response scripted, so its retry fails as well and ends at once.
    world.StepFrames(60 * 45);  // a failure's retry has come and gone
    EXPECT_FALSE(manager.IsDownloading()) << c.what;
    responses.clear();
  }
}

TEST_F(Bundles, AFailedDownloadIsTriedOnceMoreAfterTheDelay) {
  struct Case {
    const char* what;
    std::vector<bool> succeed;  // per try
    std::size_t requests;
    int reports;
  };
  const std::vector<Case> cases = {
      {"server error, then success", {false, true}, 2, 1},
      {"two failures", {false, false}, 2, 0},
  };
  int themeNumber = 20;
  for (const Case& c : cases) {
    addresses.clear();
    for (const bool ok : c.succeed) {
      responses.push_back(ok ? Engine::IoResult<Engine::Bytes>::Success(MakeZip({{"bg.jpg", "x"}}))
                             : Engine::IoResult<Engine::Bytes>::Failure("HTTP 500"));
    }
    int reports = 0;
    const auto listener = manager.onDownloaded.Add([&](const std::string&) { ++reports; });
    const std::string id = "theme/theme_" + std::to_string(themeNumber++);
    manager.Download(id);
    world.StepFrames(10);
    EXPECT_EQ(addresses.size(), 1U) << c.what;
    // 10 + 2340 frames are a little over 39 s, just short of the 40 s wait. The next step adds 130
    // frames and passes the 2400 frames that make up 40 s.
    world.StepFrames(60 * 39);  // the retry waits twice 20 s of game time
    EXPECT_EQ(addresses.size(), 1U) << c.what;
    world.StepFrames(60 * 2 + 10);
    EXPECT_EQ(addresses.size(), c.requests) << c.what;
    world.StepFrames(60 * 45);
    EXPECT_EQ(addresses.size(), c.requests) << c.what;  // never a third try
    EXPECT_EQ(reports, c.reports) << c.what;
    // A bundle is open exactly in the case that reported a download; after two failures nothing is
    // left half open.
    EXPECT_EQ(manager.Has(id), c.reports == 1) << c.what;
    // The listener refers to a local variable of this round, so it has to go before the round
    // ends.
    manager.onDownloaded.Remove(listener);
    responses.clear();
  }
}

TEST_F(Bundles, BytesThatAreNoBundleCountAsAFailedTry) {
  manager.downloadLimit = 1000;
  // Three bytes that begin like a zip but hold no archive, then 2000 bytes against a limit of
  // 1000. The second response is used up by the retry, which shows that the first counted as a
  // failed try.
  responses.push_back(Engine::IoResult<Engine::Bytes>::Success(Engine::Bytes{'P', 'K', 3}));
  responses.push_back(Engine::IoResult<Engine::Bytes>::Success(Engine::Bytes(2000, 'x')));
  manager.Download("theme/theme_5");
  world.StepFrames(60 * 45);
  EXPECT_EQ(addresses.size(), 2U);
  EXPECT_FALSE(manager.Has("theme/theme_5"));
  EXPECT_TRUE(watcher.themes.empty());
}

TEST_F(Bundles, AListDownloadSkipsOpenBundlesAndReportsTheList) {
  responses.push_back(Engine::IoResult<Engine::Bytes>::Success(MakeZip({{"bg.jpg", "t1"}})));
  manager.LoadBundle("theme/theme_0");
  bool all = false;
  manager.onDownloadedAll.Add([&](const Ids&) { all = true; });
  manager.Download(Ids{"theme/theme_0", "theme/theme_1"});
  world.StepFrames(10);
  // Only the theme that was not open is fetched, and only that one is announced; the finished list
  // is still reported as a whole.
  EXPECT_EQ(addresses, (std::vector<std::string>{"https://themes.example/themes/theme_1"}));
  EXPECT_TRUE(all);
  EXPECT_EQ(watcher.themes, (std::vector<int>{1}));
}

TEST(BundleIds, ThemeNumbersOnlyFromThemeIds) {
  EXPECT_EQ(ThemeIdOfBundle("theme/theme_12"), 12);
  // In turn: no digits, a letter in place of digits, no theme prefix, a number too large for a
  // 32-bit int, and a minus sign.
  for (const char* id :
       {"theme/theme_", "theme/theme_x", "cardback", "theme/theme_99999999999", "theme/theme_-1"}) {
    EXPECT_FALSE(ThemeIdOfBundle(id).has_value()) << id;
  }
}

TEST(ReferenceCounter, ZeroIsToldOnce) {
  struct Handler : ReferenceCounterEvtHandler {
    void OnReferenceZero(const std::string& name) override { zeros.push_back(name); }
    std::vector<std::string> zeros;
  } handler;
  SimpleReferenceCounter counter;
  counter.evtHandler = &handler;
  counter.Inc("a");
  counter.Inc("a");
  counter.Inc("b");
  // The status lists each name with its count, every item followed by a comma.
  EXPECT_EQ(counter.GetStatus(), "a,2,b,1,");
  counter.Dec("b");
  // The count of b reached zero with the call before, so this one must not notify the handler
  // again. The count of a only drops from 2 to 1 and stays silent too.
  counter.Dec("b");
  counter.Dec("a");
  EXPECT_EQ(handler.zeros, (std::vector<std::string>{"b"}));
}

// Through the real download cache, from a folder of built theme bundles by file address.
TEST_F(Bundles, ThemesComeThroughTheDownloadCacheAndStayCached) {
  const auto served = root / "served" / "themes";
  WriteBytes(served / "theme_4", MakeZip({{"bg.jpg", "t4"}}));
  // Served like any other theme, but its contents are no zip, so the check on downloaded bytes has
  // to turn it away.
  WriteBytes(served / "theme_6", Engine::Bytes{'n', 'o', 't', ' ', 'z', 'i', 'p'});
  Engine::WebClient web(world.mainLoopTasks());
  constexpr std::size_t limit = 1 << 20;
  // The cache is given the check that decides which bytes it accepts. The limit is a compile-time
  // constant of 1048576 bytes, which is why the lambda can use it without capturing it.
  Engine::DownloadCache cache(root / "cache", web, [](const Engine::Bytes& bytes) {
    return CheckDownloadedBundle(bytes, limit);
  });
  const std::string endpoint = "file://" + (root / "served").string();
  // Setup is not called on this manager: downloading a theme works without a manifest.
  AssetBundleManager real(host, root, endpoint, MakeCacheBundleFetcher(cache, limit));
  real.Download("theme/theme_4");
  real.Download("theme/theme_6");
  // The worker thread answers in real time; the frames only deliver its results.
  for (int frame = 0; frame < 1000 && (!real.Has("theme/theme_4") || !real._downloadingSet.empty());
       ++frame) {
    world.StepFrames(1);
    // The pause gives the worker thread real time to answer. With at most 1000 rounds of 5 ms the
    // loop gives up after roughly five seconds instead of hanging.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(real.Has("theme/theme_4", "bg.jpg"));
  EXPECT_TRUE(
      cache.IsCached(real.GetDownloadPath("theme/theme_4"), AssetBundleManager::kCacheVersion));
  EXPECT_FALSE(real.Has("theme/theme_6"));
  // Refused bytes must stay out of the cache, or later requests would be served the same bad file
  // from disk.
  EXPECT_FALSE(
      cache.IsCached(real.GetDownloadPath("theme/theme_6"), AssetBundleManager::kCacheVersion));
}

}  // namespace
}  // namespace Zara::Dev
