// A picture to export and the places it goes: an offscreen renderer holding a test
// picture as a texture (top half one colour, bottom half another), a pictures folder in a
// temp folder behind the desktop bridge, and the toasts shown. For the export's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DesktopWallpaperBridge.h"
#include "GameBehaviour.h"
#include "Sprite2Bitmap.h"
#include "TempFolder.h"
#include "Toast.h"
#include "engine/ImageCodec.h"
#include "engine/RenderSystem.h"

namespace Dev::Klondike::Testing {

inline constexpr Engine::Rgba8 kSky{40, 120, 220, 255};
inline constexpr Engine::Rgba8 kSea{20, 60, 40, 255};

class PictureExport : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  void SetUp() override {
    system = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen, {64, 64}, reader);
    ASSERT_NE(system, nullptr);
    const Engine::PixelImage picture = Picture();
    sprite.name = "gull_lighthouse";
    sprite.textureId = system->textures().Add(picture, sprite.name);
    sprite.textureRect = Engine::Rect(0, 0, kWidth, kHeight);
    ASSERT_NE(sprite.textureId, 0u);
    Sprite2Bitmap::textures = &system->textures();
    Sprite2Bitmap::bridge = &bridge;
    GameBehaviour::languageTable = [](const std::string& key) -> std::optional<std::string> {
      if (key == "wallpaper_saved_in") return "Saved as {0}";
      return "[" + key + "]";
    };
    Zara::Dev::Toast::SetPresenter(
        [this](const std::string& text, float) { toasts.push_back(text); });
  }
  void TearDown() override {
    Sprite2Bitmap::textures = nullptr;
    Sprite2Bitmap::bridge = nullptr;
    GameBehaviour::languageTable = nullptr;
    Zara::Dev::Toast::SetPresenter(nullptr);
  }

  // Sky above, sea below.
  static Engine::PixelImage Picture() {
    Engine::PixelImage picture(kWidth, kHeight, kSky);
    for (int y = kHeight / 2; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) picture.Set(x, y, kSea);
    }
    return picture;
  }
  std::filesystem::path Folder() const { return temp / "Pictures" / "klondike"; }
  // Every entry of the pictures folder, by name.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(Folder())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  Engine::PixelImage Decoded(const std::filesystem::path& file) const {
    const std::string bytes = EngineIoTest::TempFolder::Read(file);
    auto image = Engine::ImageCodec::Decode(Engine::Bytes(bytes.begin(), bytes.end()), "saved");
    return image ? image.Value() : Engine::PixelImage{};
  }

  // Where the renderer's sprites come from; set before SetUp to serve bundles.
  Engine::AssetReader reader = [](std::string_view, std::string_view) {
    return Engine::IoResult<Engine::Bytes>::Failure("no bundles here");
  };
  EngineIoTest::TempFolder temp;
  std::unique_ptr<Engine::RenderSystem> system;
  Engine::Sprite sprite;
  Zara::Dev::DesktopWallpaperBridge bridge{
      Folder(), Zara::Dev::GnomeBackground([](std::function<void()> a) { a(); }, "KDE")};
  std::vector<std::string> toasts;
};

inline bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace Dev::Klondike::Testing
