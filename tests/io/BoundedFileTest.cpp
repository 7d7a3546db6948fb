// Whole-file reads of outside files: regular files only and never past the cap, so that a
// pipe, a device or a huge file in the data folder can neither hang nor exhaust a reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BoundedFile.h"

namespace Zara::Dev::IO {
namespace {

// Each test gets a folder of its own, made before it and removed with all its contents after it,
// so no case can find files that another one left.
class BoundedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test programs that run side by side, and
    // tests within one program, out of each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("klondike-io-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the path is handed to a reader. Binary mode keeps the byte count exact, which
    // the cap cases depend on.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(BoundedFile, ReadsARegularFileWhole) {
  const std::string text = std::string(100000, 'k') + "\n";
  const FileText file = ReadRegularFile(Write("a.json", text));
  ASSERT_TRUE(file.text.has_value()) << file.error;
  EXPECT_EQ(*file.text, text);
  EXPECT_TRUE(file.error.empty());
  // An empty file is a success that holds an empty string, not the missing value that stands for a
  // refusal.
  EXPECT_EQ(ReadRegularFile(Write("empty", "")).text, std::string());
}

TEST_F(BoundedFile, RefusesEverythingElseAndSaysWhy) {
  const std::string fifo = (folder / "pipe").string();
  // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    std::size_t cap;
    const char* reason;
  };
  const Case cases[] = {
      {"a pipe nobody writes to", fifo, kMaxFileBytes, "not a regular file"},
      {"an endless device", "/dev/zero", kMaxFileBytes, "not a regular file"},
      {"a folder", folder.string(), kMaxFileBytes, "not a regular file"},
      {"a missing file", (folder / "none").string(), kMaxFileBytes, "cannot be opened"},
      {"a file over the cap", Write("big", std::string(65, 'x')), 64, "larger than 64 bytes"},
  };
  for (const Case& c : cases) {
    const FileText file = ReadRegularFile(c.path, c.cap);
    EXPECT_FALSE(file.text.has_value()) << c.what;
    EXPECT_NE(file.error.find(c.reason), std::string::npos) << c.what << ": " << file.error;
    EXPECT_NE(file.error.find(c.path), std::string::npos) << c.what << ": " << file.error;
  }
  // The cap is inclusive: 64 bytes pass a cap of 64, while the 65 bytes above are refused.
  EXPECT_TRUE(ReadRegularFile(Write("edge", std::string(64, 'x')), 64).text.has_value());
}

}  // namespace
}  // namespace Zara::Dev::IO
