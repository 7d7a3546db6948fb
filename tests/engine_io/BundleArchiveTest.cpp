/*
 * These tests open zip archives built in memory and check what is listed, what can be read and how
 * bad input is refused. Each parameterised test runs twice, once from a file and once from memory,
 * so both ways of opening must behave alike. Opening and reading are separate steps with their own
 * errors: a broken structure is refused on opening, while damaged content shows up when that entry
 * is read.
 */
#include "engine/BundleArchive.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestZip.h"

namespace {

using Engine::BundleArchive;
using Engine::Bytes;
using EngineIoTest::MakeZip;
using EngineIoTest::TempFolder;

// Copies by length, so zero bytes inside the content are kept.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

enum class Source { File, Memory };

class BundleArchiveTest : public ::testing::TestWithParam<Source> {
 protected:
  // Gives the same bytes to either way of opening. The file name is fixed, so each call in the
  // file variant replaces the previous archive.
  Engine::IoResult<std::unique_ptr<BundleArchive>> Open(const Bytes& bytes) {
    if (GetParam() == Source::Memory) return BundleArchive::OpenMemory(bytes, "test bundle");
    const auto file = folder_ / "bundle.zip";
    TempFolder::Write(file, std::string(bytes.begin(), bytes.end()));
    return BundleArchive::OpenFile(file);
  }
  // As a fixture member it outlives the archives opened in a test body, so their file is still in
  // place while they read.
  TempFolder folder_;
};

TEST_P(BundleArchiveTest, ListsTestsAndReadsAssets) {
  const auto opened = Open(MakeZip({{"sprites/", ""},
                                    {"sprites/card_0.png", "png bytes"},
                                    {"layout.json", "{}"},
                                    {"empty.txt", ""}}));
  ASSERT_TRUE(opened) << opened.Error();
  const BundleArchive& bundle = *opened.Value();
  // Assets keep the order of the archive, and the folder entry "sprites/" is left out.
  EXPECT_EQ(bundle.AssetPaths(),
            (std::vector<std::string>{"sprites/card_0.png", "layout.json", "empty.txt"}));
  EXPECT_TRUE(bundle.Has("sprites/card_0.png"));
  // Names must match exactly: other letter case, a folder name or a path that would only normalise
  // to an asset does not count.
  for (const char* absent :
       {"sprites/", "sprites", "Layout.json", "./layout.json", "sprites/../layout.json", ""}) {
    EXPECT_FALSE(bundle.Has(absent)) << absent;
  }
  const auto read = bundle.Read("sprites/card_0.png");
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(Text(read.Value()), "png bytes");
  // An empty asset is a successful read of no bytes, unlike a missing one, which is an error.
  EXPECT_EQ(Text(bundle.Read("empty.txt").Value()), "");
  const auto missing = bundle.Read("sprites/card_1.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("sprites/card_1.png"), std::string::npos) << missing.Error();
  EXPECT_NE(missing.Error().find("not in the bundle"), std::string::npos) << missing.Error();
}

TEST_P(BundleArchiveTest, BrokenArchivesAreRefusedWithTheirReason) {
  const Bytes good = MakeZip({{"a.txt", std::string(5000, 'a')}, {"b.txt", "bbb"}});
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"not a zip", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"first half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"end record cut", Bytes(good.begin(), good.end() - 10)},
  };
  for (const auto& [name, bytes] : cases) {
    const auto opened = Open(bytes);
    EXPECT_FALSE(opened) << name;
    EXPECT_FALSE(opened.Error().empty()) << name;
  }
}

TEST_P(BundleArchiveTest, DamagedDataIsAReadErrorNotGarbage) {
  const std::string content(4000, 'q');
  // Stored without compression, the content appears as plain bytes in the archive, so the search
  // can find it and one byte can be changed.
  Bytes bytes = MakeZip({{"a.txt", content}}, /*store=*/true);
  const auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.begin() + 100);
  ASSERT_NE(at, bytes.end());
  at[50] = 'X';  // the checksum no longer matches
  const auto opened = Open(bytes);
  // The directory is intact, so opening succeeds and only reading the entry can notice the damage.
  ASSERT_TRUE(opened) << opened.Error();
  const auto read = opened.Value()->Read("a.txt");
  EXPECT_FALSE(read);
  EXPECT_NE(read.Error().find("a.txt"), std::string::npos) << read.Error();
}

TEST_P(BundleArchiveTest, EntriesOverTheLimitAreRefusedBeforeUnpacking) {
  // Two MiB of zeros pack into very little, so the limit has to be compared with the unpacked
  // size. It is inclusive: a limit of exactly 2 MiB lets the entry through.
  const auto opened = Open(MakeZip({{"big.bin", std::string(2 * 1024 * 1024, '\0')}}));
  ASSERT_TRUE(opened) << opened.Error();
  const auto refused = opened.Value()->Read("big.bin", 1024 * 1024);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().find("over the limit"), std::string::npos) << refused.Error();
  EXPECT_TRUE(opened.Value()->Read("big.bin", 2 * 1024 * 1024));
}

// An archive whose directory claims a 4 GiB entry is refused without allocating it.
TEST_P(BundleArchiveTest, AForgedHugeSizeIsAnErrorNotAnAllocation) {
  Bytes bytes = MakeZip({{"a.txt", "small"}});
  // The signature that begins a central directory record. The uncompressed size is the four bytes
  // at offset 24 from it.
  const std::uint8_t central[] = {'P', 'K', 1, 2};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(central), std::end(central));
  ASSERT_NE(at, bytes.end());
  std::memset(&*(at + 24), 0xff, 4);  // uncompressed size in the central directory
  const auto opened = Open(bytes);
  // Refusal may come on opening or only on reading; either is accepted as long as it gives a
  // reason.
  if (!opened) {
    EXPECT_FALSE(opened.Error().empty());
    return;
  }
  const auto read = opened.Value()->Read("a.txt");
  EXPECT_FALSE(read);
  EXPECT_FALSE(read.Error().empty());
}

TEST_P(BundleArchiveTest, EntriesWithUnsafeNamesAreNotAssets) {
  const auto opened = Open(
      MakeZip({{"../escape.txt", "x"}, {"/abs.txt", "x"}, {"a\\b.txt", "x"}, {"ok.txt", "y"}}));
  ASSERT_TRUE(opened) << opened.Error();
  // Unusable names are skipped one by one, and the rest of the archive stays available.
  EXPECT_EQ(opened.Value()->AssetPaths(), std::vector<std::string>{"ok.txt"});
  EXPECT_FALSE(opened.Value()->Read("../escape.txt"));
}

INSTANTIATE_TEST_SUITE_P(FromFileAndMemory, BundleArchiveTest,
                         ::testing::Values(Source::File, Source::Memory), [](const auto& info) {
                           return info.param == Source::File ? "File" : "Memory";
                         });

TEST(BundleArchiveFile, AMissingFileIsAClearError) {
  const auto opened = BundleArchive::OpenFile("/nonexistent/folder/cardface0");
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.Error().find("/nonexistent/folder/cardface0"), std::string::npos)
      << opened.Error();
}

TEST(BundleArchivePath, OnlyPlainRelativePathsAreSafe) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"cardface0", true},    {"theme/theme_3", true}, {"a/b/c.png", true},  {"", false},
      {"/etc/passwd", false}, {"../x", false},         {"a/../../x", false}, {"a/./b", false},
      {"a//b", false},        {"a/", false},           {"a\\..\\b", false},  {"..", false},
  };
  for (const auto& [path, safe] : cases) EXPECT_EQ(BundleArchive::IsSafePath(path), safe) << path;
  // The explicit length keeps the zero byte in the view. Built from a plain C string, it would end
  // after "a" and count as a good path.
  EXPECT_FALSE(BundleArchive::IsSafePath(std::string_view("a\0b", 3)));
}

}  // namespace
