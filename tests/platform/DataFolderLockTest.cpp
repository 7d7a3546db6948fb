// One copy of the game per data folder: a second lock on the folder is refused with a
// message that says what to do, and the lock goes with its holder, even a killed one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "DataFolderLock.h"

namespace Zara::Dev {
namespace {

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("klondike-lock-" + std::to_string(::getpid()));
};

TEST_F(DataFolderLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
  std::string error;
  auto first = DataFolderLock::Acquire(folder, error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(DataFolderLock::Acquire(folder, error), nullptr);
  EXPECT_NE(error.find("another copy of the game is already running"), std::string::npos);
  EXPECT_NE(error.find(folder.string()), std::string::npos);
  first.reset();
  EXPECT_NE(DataFolderLock::Acquire(folder, error), nullptr);
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string error;
    auto lock = DataFolderLock::Acquire(folder, error);
    (void)!::write(ready[1], lock ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  std::string error;
  EXPECT_EQ(DataFolderLock::Acquire(folder, error), nullptr);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_NE(DataFolderLock::Acquire(folder, error), nullptr) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace Zara::Dev
