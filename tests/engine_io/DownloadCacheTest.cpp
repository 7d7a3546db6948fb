/*
 * Exercises the download cache against a local HTTP server, and the SHA-256 helper against known
 * digests. Most cache tests go through the fixture's Fetch, which builds a new task queue, web
 * client and cache for each call, so the folder on disk is the only state carried from one call to
 * the next. The server's request count and the result's fromCache flag then tell whether an answer
 * came from the network or from a stored file.
 */
#include "engine/DownloadCache.h"

#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "WebTestSupport.h"
#include "engine/Sha256.h"

namespace {

using Engine::DownloadCache;
using Engine::DownloadResult;
using Engine::WebClient;
using EngineIoTest::LoopbackServer;
using EngineIoTest::PumpUntil;
using EngineIoTest::Route;
using EngineIoTest::TempFolder;

std::string Text(const Engine::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Stands in for opening the bytes as a bundle.
std::string MustStartWithPK(const Engine::Bytes& bytes) {
  // An empty string accepts the bytes and any other text is the reason for refusal. The size is
  // tested first, so input shorter than two bytes is refused without being indexed.
  return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K' ? "" : "not a zip archive";
}

class DownloadCacheTest : public ::testing::Test {
 protected:
  DownloadCacheTest() { EngineIoTest::NoProxies(); }

  // Each run has its own web client and cache over the same folder, as a new process would.
  DownloadResult Fetch(const std::string& url, std::uint32_t version) {
    // The queue is declared first because the client refers to it; locals are destroyed in reverse
    // order, so the queue outlives both client and cache.
    Engine::TaskQueue tasks;
    WebClient web(tasks);
    DownloadCache cache(Folder(), web, MustStartWithPK);
    std::optional<DownloadResult> result;
    cache.Fetch(url, version, [&](DownloadResult r) { result = std::move(r); });
    // The callback runs from the task queue, so the queue has to be pumped until the result is
    // set.
    EXPECT_TRUE(PumpUntil(tasks, [&] { return result.has_value(); }));
    // If no answer came, the expectation above has already failed, and a default result avoids
    // reading an empty optional.
    return result.value_or(DownloadResult{});
  }
  // Stored copies are read back through an address, so the folder name must survive that.
  std::filesystem::path Folder() const { return folder_ / "cache dir/bündles"; }
  std::vector<std::string> Stored() const {
    std::vector<std::string> names;
    // The iterator throws when the folder does not exist, so call this only after a cache or the
    // test has created it.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
};

TEST_F(DownloadCacheTest, ASecondRunIsAnsweredFromTheDiskWithoutTheNetwork) {
  std::string url;
  {
    LoopbackServer server;
    server.Add("/themes/theme_3", Route{200, "PK theme three"});
    url = server.Url("/themes/theme_3");
    const DownloadResult first = Fetch(url, 2);
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(Text(first.bytes), "PK theme three");
    EXPECT_EQ(server.Requests(), 1);
  }  // the server is gone
  const DownloadResult second = Fetch(url, 2);
  ASSERT_TRUE(second.Ok()) << second.error;
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(Text(second.bytes), "PK theme three");
  ASSERT_EQ(Stored().size(), 1u);
  // The name is 64 lowercase hex digits, the length of a SHA-256 digest, followed by the version
  // passed to Fetch.
  EXPECT_TRUE(std::regex_match(Stored().front(), std::regex("[0-9a-f]{64}\\.v2")))
      << Stored().front();
}

TEST_F(DownloadCacheTest, ANewVersionIsDownloadedAndReplacesTheOld) {
  LoopbackServer server;
  server.Add("/b", Route{200, "PK one"});
  ASSERT_TRUE(Fetch(server.Url("/b"), 1).Ok());
  // The server now answers differently, but a client asking for version 1 again must not notice.
  // Only the request for version 2 goes out, which makes two requests for three fetches.
  server.Add("/b", Route{200, "PK two"});
  EXPECT_EQ(Text(Fetch(server.Url("/b"), 1).bytes), "PK one") << "same version: the stored copy";
  const DownloadResult newer = Fetch(server.Url("/b"), 2);
  EXPECT_FALSE(newer.fromCache);
  EXPECT_EQ(Text(newer.bytes), "PK two");
  EXPECT_EQ(server.Requests(), 2);
  // One file is left, so storing version 2 also removed the version 1 file.
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_TRUE(Stored().front().ends_with(".v2"));
}

TEST_F(DownloadCacheTest, FailedOrUnusableDownloadsAreNotKept) {
  LoopbackServer server;
  // This body would pass MustStartWithPK, so only the 404 status can cause the refusal. The next
  // route is the reverse: a good status with a body that fails the check.
  server.Add("/missing", Route{404, "PK but an error page"});
  server.Add("/html", Route{200, "<html>captive portal</html>"});
  const DownloadResult missing = Fetch(server.Url("/missing"), 2);
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.webError, Engine::WebError::HttpStatus);
  const DownloadResult html = Fetch(server.Url("/html"), 2);
  EXPECT_FALSE(html.Ok());
  EXPECT_NE(html.error.find("not a zip archive"), std::string::npos) << html.error;
  EXPECT_TRUE(html.bytes.empty());
  EXPECT_TRUE(Stored().empty());
}

TEST_F(DownloadCacheTest, ADamagedStoredCopyIsFetchedAgain) {
  LoopbackServer server;
  server.Add("/b", Route{200, "PK good"});
  ASSERT_TRUE(Fetch(server.Url("/b"), 2).Ok());
  // "garbage" fails the PK check when the stored copy is read, which sends the second Fetch back
  // to the server and rewrites the file.
  TempFolder::Write(Folder() / Stored().front(), "garbage");
  const DownloadResult again = Fetch(server.Url("/b"), 2);
  ASSERT_TRUE(again.Ok()) << again.error;
  EXPECT_FALSE(again.fromCache);
  EXPECT_EQ(Text(again.bytes), "PK good");
  EXPECT_EQ(server.Requests(), 2);
  EXPECT_EQ(TempFolder::Read(Folder() / Stored().front()), "PK good");
}

TEST_F(DownloadCacheTest, LeftoverPartialWritesAreSweptAndNeverServed) {
  LoopbackServer server;
  server.Add("/b", Route{200, "PK whole"});
  Engine::TaskQueue tasks;
  WebClient web(tasks);
  // Writing the partial file does not create folders, so the folder has to be there first.
  std::filesystem::create_directories(Folder());
  const std::string partial =
      DownloadCache(Folder(), web).FileFor(server.Url("/b"), 2).filename().string() + ".tmp-1-0";
  TempFolder::Write(Folder() / partial, "PK wh");
  // The sweep happens during construction, so this cache must be built after the partial file is
  // written.
  DownloadCache cache(Folder(), web);
  EXPECT_FALSE(std::filesystem::exists(Folder() / partial));
  EXPECT_FALSE(cache.IsCached(server.Url("/b"), 2));
  EXPECT_EQ(Text(Fetch(server.Url("/b"), 2).bytes), "PK whole");
  // Remove takes no version, and it also deletes a file that another cache object stored, here the
  // one inside Fetch.
  cache.Remove(server.Url("/b"));
  EXPECT_TRUE(Stored().empty());
}

TEST(Sha256Test, MatchesTheStandardVectors) {
  EXPECT_EQ(Engine::Sha256Hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Engine::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes plus the padding byte and the 8-byte length make 65, one more than a 64-byte
  // block, so the padding spills into a second block.
  EXPECT_EQ(Engine::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes are exactly 15625 blocks of 64, so the padding fills a block of its own.
  EXPECT_EQ(Engine::Sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
