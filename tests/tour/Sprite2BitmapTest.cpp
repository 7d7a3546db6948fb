/*
 * Saves generated pictures through Sprite2Bitmap into a temporary folder and checks the three
 * places a result shows up: the file on disk, the toast for the player and the callback to the
 * caller. The fixture inherited from PictureExport supplies the sprite, the folder, the toasts and
 * the usual bridge. Tests swap Sprite2Bitmap's static bridge or textures, or spoil the folder,
 * before saving to reach the failing, permission and GNOME paths.
 */
#include "Sprite2Bitmap.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PictureExport.h"
#include "engine/TaskQueue.h"

#include <thread>

namespace Dev::Klondike {
namespace {

using Testing::kSea;
using Testing::kSky;
using Testing::Near;

class Export : public Testing::PictureExport {
 protected:
  // An empty result means the callback was not called before Save returned, which equals neither
  // true nor false in the checks. The callback writes to a local variable, so this helper fits
  // only a Save that answers within the call.
  std::optional<bool> SaveNamed(const std::string& name) {
    std::optional<bool> result;
    Sprite2Bitmap::Save(sprite, name, [&result](bool ok) { result = ok; });
    return result;
  }
};

TEST_F(Export, SavesTheWholePictureAsAJpegNamedAfterTheSight) {
  EXPECT_EQ(SaveNamed("Gull Rock"), true);
  ASSERT_EQ(FolderEntries(), std::vector<std::string>{"Gull Rock.jpg"});
  const Engine::PixelImage saved = Decoded(Folder() / "Gull Rock.jpg");
  ASSERT_EQ(saved.width, kWidth);
  ASSERT_EQ(saved.height, kHeight);
  // Samples the middle of each half, well away from the seam. Near is used because JPEG does not
  // keep colours exactly.
  EXPECT_TRUE(Near(saved.At(kWidth / 2, kHeight / 4), kSky)) << "top half";
  EXPECT_TRUE(Near(saved.At(kWidth / 2, kHeight * 3 / 4), kSea)) << "bottom half";
  EXPECT_EQ(toasts, std::vector<std::string>{"[photo_saved]"});
  EXPECT_EQ(bridge.SavedFiles(), std::vector<std::filesystem::path>{Folder() / "Gull Rock.jpg"});
}

TEST_F(Export, ARegionOfASheetSavesOnlyItsOwnPixels) {
  // The rectangle's y counts from the top: starting 10 pixels below the middle it holds sea alone,
  // while counted from the bottom it would hold sky.
  sprite.textureRect = Engine::Rect(10, kHeight / 2 + 10, 100, 50);
  EXPECT_EQ(SaveNamed("sea"), true);
  const Engine::PixelImage saved = Decoded(Folder() / "sea.jpg");
  EXPECT_EQ(saved.width, 100);
  EXPECT_EQ(saved.height, 50);
  EXPECT_TRUE(Near(saved.At(50, 25), kSea));
}

TEST_F(Export, SavingAgainReplacesThePictureWhole) {
  EXPECT_EQ(SaveNamed("Gull Rock"), true);
  EXPECT_EQ(SaveNamed("Gull Rock"), true);
  // A single entry also means that no temporary file stays beside the picture.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Gull Rock.jpg"});
  EXPECT_EQ(Decoded(Folder() / "Gull Rock.jpg").width, kWidth);
}

// One way to make a save fail; arrange spoils the folder or the renderer just before the save.
struct Fault {
  const char* what;
  std::function<void(const std::filesystem::path& folder)> arrange;
};

class Faults : public Export, public ::testing::WithParamInterface<Fault> {};

// Whatever stops the write, the caller and the player hear it, and no piece is left.
TEST_P(Faults, FailAloudAndLeaveNoPartialFile) {
  GetParam().arrange(Folder());
  EXPECT_EQ(SaveNamed("Gull Rock"), false);
  EXPECT_EQ(toasts, std::vector<std::string>{"[photo_save_failed]"});
  EXPECT_TRUE(bridge.SavedFiles().empty());
  // Looks for temporary names rather than an empty folder, because one case leaves its own "Gull
  // Rock.jpg" folder behind.
  for (const std::string& name : FolderEntries())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Faults,
                         ::testing::Values(Fault{"a file stands where the folder should be",
                                                 [](const std::filesystem::path& folder) {
                                                   // The parent has to exist before a plain file can be
                                                   // written at the folder's path.
                                                   std::filesystem::create_directories(
                                                       folder.parent_path());
                                                   EngineIoTest::TempFolder::Write(folder,
                                                                                   "not a folder");
                                                 }},
                                           Fault{"a folder has the picture's name",
                                                 [](const std::filesystem::path& folder) {
                                                   // The inner folder keeps this one from being empty,
                                                   // so neither a rename over it nor a plain remove can
                                                   // clear the way.
                                                   std::filesystem::create_directories(
                                                       folder / "Gull Rock.jpg" / "inside");
                                                 }},
                                           Fault{"no renderer to read the picture back",
                                                 [](const std::filesystem::path&) {
                                                   Sprite2Bitmap::textures = nullptr;
                                                 }}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A phone may ask for permission first; the answer is the player's next tap, not a result.
class NoPermissionBridge final : public Zara::Dev::IWallpaperBridge {
 public:
  bool CheckStoragePermission() const override { return false; }
  void RequestStoragePermission() override { ++requests; }
  std::optional<std::filesystem::path> ImagePathFor(const std::string&) override {
    // Reaching this call at all fails the test: the permission check has to come before a path is
    // asked for.
    ADD_FAILURE() << "nothing is written without permission";
    return std::nullopt;
  }
  bool SaveInAlbum(const std::filesystem::path&, const std::string&) override { return false; }
  void SetWallpaper(const std::filesystem::path&,
                    std::function<void(Zara::Dev::WallpaperOutcome)>) override {}
  int requests = 0;
};

TEST_F(Export, WithoutPermissionItAsksAndAnswersNothing) {
  NoPermissionBridge asking;
  Sprite2Bitmap::bridge = &asking;
  EXPECT_EQ(SaveNamed("Gull Rock"), std::nullopt);
  EXPECT_EQ(asking.requests, 1);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(Export, TheWallpaperAwayFromGnomeKeepsThePictureAndSaysWhere) {
  std::optional<bool> result;
  Sprite2Bitmap::SetWallpaper(sprite, "Gull Rock", [&result](bool set) { result = set; });
  // The answer is false because no wallpaper was set, yet the file stays and the one toast names
  // its path.
  EXPECT_EQ(result, false);
  const auto file = Folder() / "Gull Rock.jpg";
  EXPECT_EQ(Decoded(file).width, kWidth);
  EXPECT_EQ(toasts, std::vector<std::string>{"Saved as " + file.string()});
}

TEST_F(Export, TheWallpaperOnGnomeIsSetThroughItsSetting) {
  const auto program = temp / "gsettings";
  // Stands in for the real gsettings: a script that reports success and changes nothing on the
  // desktop.
  EngineIoTest::TempFolder::Write(program, "#!/bin/sh\nexit 0\n");
  ::chmod(program.c_str(), 0755);
  Engine::TaskQueue mainLoop;
  Zara::Dev::DesktopWallpaperBridge gnome(
      Folder(),
      Zara::Dev::GnomeBackground([&mainLoop](std::function<void()> a) { mainLoop.Append(a); },
                                 "GNOME", program.string()));
  Sprite2Bitmap::bridge = &gnome;
  std::optional<bool> result;
  Sprite2Bitmap::SetWallpaper(sprite, "Gull Rock", [&result](bool set) { result = set; });
  // The bridge hands its follow-up work to mainLoop, which runs only when drained here. The wait
  // ends with the answer, or after 6000 rounds of 5 ms, about 30 seconds, so a lost answer fails
  // the test instead of hanging it.
  for (int i = 0; i < 6000 && !result; ++i) {
    mainLoop.Drain();
    if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(result, true);
  EXPECT_EQ(toasts, std::vector<std::string>{"[wallpaper_set]"});
}

}  // namespace
}  // namespace Dev::Klondike
