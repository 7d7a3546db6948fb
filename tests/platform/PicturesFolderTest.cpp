/*
 * Checks two pure decisions about saved pictures: which folder they go in and what a file may be
 * called. The folder is worked out from the text of the desktop's user directory settings and the
 * home path, both passed in as strings, so no test depends on the machine it runs on. Names are
 * cleaned so that they stay a single visible file name of limited length. Most cases sit in
 * tables, where a new one needs only a new row.
 */
#include "PicturesFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Zara::Dev::PicturesFolder;

// The first field is the text of the settings file, not its path. An expected value of nullopt
// means there is no usable place at all.
struct FolderCase {
  const char* userDirs;
  const char* home;
  std::optional<std::string> expected;
};

class Locating : public ::testing::TestWithParam<FolderCase> {};

// The desktop's own file decides; anything it does not say plainly falls back to ~/Pictures.
TEST_P(Locating, FollowsUserDirsElsePicturesInHome) {
  const FolderCase c = GetParam();
  const auto folder = PicturesFolder::Locate(c.userDirs, c.home);
  // This branch returns early because there is no folder to compare.
  if (!c.expected) {
    EXPECT_FALSE(folder.has_value());
    return;
  }
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->string(), *c.expected);
}

// Leading blanks, a Windows line end and a missing final newline are tolerated, and \" inside the
// quotes becomes a plain quote. $HOME must end where the name ends, so $HOMEX is another variable.
// An absolute setting works without a home, but an empty or relative home gives no folder when it
// is needed. Each folder found ends in "klondike".
INSTANTIATE_TEST_SUITE_P(
    UserDirs, Locating,
    ::testing::Values(
        FolderCase{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana", "/home/ana/Bilder/klondike"},
        FolderCase{"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "  XDG_PICTURES_DIR=\"/srv/photos\"\r\n",
                   "/home/ana", "/srv/photos/klondike"},
        FolderCase{"XDG_PICTURES_DIR=\"$HOME/My\\\"Pics\"", "/home/ana",
                   "/home/ana/My\"Pics/klondike"},
        FolderCase{"", "/home/ana", "/home/ana/Pictures/klondike"},
        // Relative, unquoted, another variable, or the home folder itself: not a place.
        FolderCase{"XDG_PICTURES_DIR=\"Pictures\"", "/home/ana", "/home/ana/Pictures/klondike"},
        FolderCase{"XDG_PICTURES_DIR=$HOME/Fotos", "/home/ana", "/home/ana/Pictures/klondike"},
        FolderCase{"XDG_PICTURES_DIR=\"$HOMEX/Fotos\"", "/home/ana", "/home/ana/Pictures/klondike"},
        FolderCase{"XDG_PICTURES_DIR=\"$HOME/\"", "/home/ana", "/home/ana/Pictures/klondike"},
        FolderCase{"XDG_PICTURES_DIR=\"/srv/photos\"", "", "/srv/photos/klondike"},
        FolderCase{"", "", std::nullopt}, FolderCase{"", "relative/home", std::nullopt},
        // Found by fuzzing: a relative $HOME made a relative folder.
        FolderCase{"XDG_PICTURES_DIR=\"$HOME/Pictures\"", "relative/home", std::nullopt}));

struct NameCase {
  const char* name;
  const char* expected;
};

class SafeNames : public ::testing::TestWithParam<NameCase> {};

// A sight's name comes from the text tables: it must never leave the folder or hide.
TEST_P(SafeNames, NeverLeavesTheFolderNorHides) {
  const NameCase c = GetParam();
  EXPECT_EQ(PicturesFolder::SafeFileName(c.name), c.expected);
}

// Leading dots go first, so "../../.bashrc" becomes "/../.bashrc", and then each slash turns into
// an underscore: "_.._.bashrc". The dots left inside are harmless without a slash beside them. A
// name with nothing left becomes "picture", while letters outside ASCII are kept.
INSTANTIATE_TEST_SUITE_P(Names, SafeNames,
                         ::testing::Values(NameCase{"Gull Rock Lighthouse", "Gull Rock Lighthouse"},
                                           NameCase{"../../.bashrc", "_.._.bashrc"},
                                           NameCase{".hidden", "hidden"},
                                           NameCase{"...", "picture"}, NameCase{"", "picture"},
                                           NameCase{"a/b\\c", "a_b_c"},
                                           NameCase{"tab\there\nnow", "tab_here_now"},
                                           NameCase{"Tour Eiffel.", "Tour Eiffel"},
                                           NameCase{"東京タワー", "東京タワー"}));

TEST(SafeNamesLength, ALongNameIsCutOnAWholeCharacter) {
  std::string name;
  for (int i = 0; i < 100; ++i) name += "é";  // two bytes each
  name = "x" + name;                          // so the cap falls inside a character
  const std::string safe = PicturesFolder::SafeFileName(name);
  EXPECT_LE(safe.size(), PicturesFolder::max_name_bytes);
  // The name is one byte followed by two-byte letters, so a cut between characters always leaves
  // an odd length, such as 1 + 2 * 3 = 7. An even length would mean a split letter.
  EXPECT_EQ(safe.size() % 2, 1u) << "no half character at the end";
  EXPECT_EQ(safe.substr(safe.size() - 2), "é");
}

}  // namespace
