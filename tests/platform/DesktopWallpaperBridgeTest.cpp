/*
 * Exercises the bridge that names picture files inside a folder, remembers the ones saved and
 * passes a picture on to the desktop background. Every bridge comes from one helper that gives KDE
 * as the desktop, so no test here changes a real background. Files are written by the tests
 * themselves, because saving or setting a picture expects it to be on disk already.
 */
#include "DesktopWallpaperBridge.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using EngineIoTest::TempFolder;
using Zara::Dev::DesktopWallpaperBridge;
using Zara::Dev::GnomeBackground;
using Zara::Dev::WallpaperOutcome;

// The poster runs each action at once on the calling thread, so no queue has to be pumped before
// an answer can be checked.
DesktopWallpaperBridge Bridge(std::optional<std::filesystem::path> folder) {
  return DesktopWallpaperBridge(std::move(folder),
                                GnomeBackground([](std::function<void()> a) { a(); }, "KDE"));
}

TEST(DesktopWallpaperBridgeTest, MakesTheFolderAndNamesTheFileSafely) {
  TempFolder temp;
  auto bridge = Bridge(temp / "Pictures" / "klondike");
  const auto path = bridge.ImagePathFor("../Gull/Rock");
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(temp / "Pictures" / "klondike"));
  // The leading dots are dropped and each slash becomes an underscore, so "../Gull/Rock" stays one
  // name inside the folder.
  EXPECT_EQ(*path, temp / "Pictures" / "klondike" / "_Gull_Rock.jpg");
}

TEST(DesktopWallpaperBridgeTest, NoPlaceForPicturesWhenTheFolderCannotBeMade) {
  TempFolder temp;
  // A plain file in the parent's place makes creating the folder fail even for a user with full
  // rights.
  TempFolder::Write(temp / "Pictures", "a file where the folder should be");
  EXPECT_FALSE(Bridge(temp / "Pictures" / "klondike").ImagePathFor("Gull Rock").has_value());
  EXPECT_FALSE(Bridge(std::nullopt).ImagePathFor("Gull Rock").has_value());
}

TEST(DesktopWallpaperBridgeTest, CountsEachWrittenFileOnceAndOnlyFilesThatExist) {
  TempFolder temp;
  auto bridge = Bridge(temp.Path());
  TempFolder::Write(temp / "a.jpg", "jpeg");
  EXPECT_TRUE(bridge.SaveInAlbum(temp / "a.jpg", "a"));
  // Saving the same file again still reports success, though the list below holds it once.
  EXPECT_TRUE(bridge.SaveInAlbum(temp / "a.jpg", "a"));
  EXPECT_FALSE(bridge.SaveInAlbum(temp / "missing.jpg", "missing"));
  EXPECT_EQ(bridge.SavedFiles(), std::vector<std::filesystem::path>{temp / "a.jpg"});
}

// Away from GNOME the picture is still kept, and the caller hears it was not set.
TEST(DesktopWallpaperBridgeTest, WithoutADesktopSettingThePictureIsKeptAndNotSet) {
  TempFolder temp;
  auto bridge = Bridge(temp.Path());
  TempFolder::Write(temp / "a.jpg", "jpeg");
  std::optional<WallpaperOutcome> outcome;
  bridge.SetWallpaper(temp / "a.jpg", [&](WallpaperOutcome o) { outcome = o; });
  // The optional starts empty, so this also fails if the callback never ran.
  EXPECT_EQ(outcome, WallpaperOutcome::NotOffered);
  EXPECT_EQ(bridge.SavedFiles().size(), 1u);
}

}  // namespace
