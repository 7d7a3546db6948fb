// A small tour on disk for the theme tests: a packaged streaming-assets folder with the
// manifest, a card face set, the backs, the placeholder and the first theme's pictures
// (one sight lacks its small picture), a catalogue of three themes of two sights each,
// and a bundle manager over it with its sprite registry (no renderer: sizes only).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AssetBundleManager.h"
#include "GameTheme.h"
#include "RulesLog.h"
#include "TempFolder.h"
#include "TestZip.h"
#include "engine/BundleManifest.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/SpriteRegistry.h"
#include "engine/TextureStore.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

// Adds no behaviour of its own. The fixture puts one on an object in its world so that the bundle
// manager has a component to be built with.
class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// Each picture is one flat colour, so tests tell pictures apart by size alone. The encoder's
// result is used unchecked, so the sizes passed have to be ones it can encode.
inline std::string Png(int width, int height) {
  const auto bytes =
      Engine::ImageCodec::EncodePng(Engine::PixelImage(width, height, {9, 9, 9, 255}));
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

// Makes the parent folders first, because a bundle id such as theme/theme_0 puts its file one
// folder deeper. The stream is a temporary that closes at the end of its statement, so the zip is
// complete on disk when the call returns.
inline void WriteZip(const std::filesystem::path& file,
                     const std::vector<EngineIoTest::ZipEntry>& entries) {
  std::filesystem::create_directories(file.parent_path());
  const Engine::Bytes bytes = EngineIoTest::MakeZip(entries);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

class ThemeFixture : public ::testing::Test {
 protected:
  static constexpr const char* sight_path = "Assets/_Klondike/Texture/Sight/";

  ThemeFixture() {
    // The members, the manager among them, are already built when this body runs, but the package
    // folder is still empty. The files therefore have to be written before Setup is given the
    // manifest's bundle name.
    WritePackage();
    BuildCatalogue();
    SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    manager.Setup("_GameBundles");
  }
  // The sink is global and holds this fixture's address. It is taken away before the members are
  // destroyed, so a line logged later cannot reach a dead list.
  ~ThemeFixture() override { SetLogSink(nullptr); }

  void WritePackage() {
    Engine::BundleManifest manifest;
    // Themes 1 and 2 are listed here but get no file below, so holding one of them sends the
    // manager to its fetcher.
    for (const char* id : {"_GameBundles", "cardface0", "cardback", "common", "theme/theme_0",
                           "theme/theme_1", "theme/theme_2"})
      manifest.Add(id, {});
    const auto folder = package.Path() / "GameBundles";
    WriteZip(folder / "_GameBundles", {{"assetbundlemanifest", manifest.ToJson()}});
    // One 40 by 20 picture holds both backs. The JSON beside it cuts it into two 20 by 20 squares,
    // at x 0 and x 20.
    WriteZip(folder / "cardback",
             {{"cardback.png", Png(40, 20)},
              {"cardback.png.json", R"({"sprites":[{"name":"cardback0","rect":[0,0,20,20]},)"
                                    R"({"name":"cardback1","rect":[20,0,20,20]}]})"}});
    WriteZip(folder / "common", {{GameTheme::placeholder_picture, Png(9, 16)}});
    const std::string theme0 = std::string(sight_path) + "0/";
    // The quay has all three sizes, while the tower has only the large one. That gives tests a
    // sight whose small picture is missing although its theme is present.
    WriteZip(folder / "theme" / "theme_0", {{theme0 + "large/quay.png", Png(108, 192)},
                                            {theme0 + "small/quay.png", Png(18, 33)},
                                            {theme0 + "round/quay.png", Png(25, 25)},
                                            {theme0 + "large/tower.png", Png(108, 192)}});
  }

  void BuildCatalogue() {
    const char* names[3][2] = {{"quay", "tower"}, {"dune", "oasis"}, {"peak", "lake"}};
    for (int t = 0; t < 3; ++t) {
      auto theme = std::make_unique<Theme>();
      theme->id = t;
      theme->startLevel = 2 * t;
      theme->endLevel = 2 * t + 1;
      theme->parent = &config;
      for (int s = 0; s < 2; ++s) {
        auto sight = std::make_unique<Sight>();
        sight->id = s;
        sight->imageName = names[t][s];
        sight->parent = theme.get();
        // The id is the index the level is about to take, one level to a sight. Theme 1 gets
        // levels 2 and 3, which matches its startLevel of 2 * 1 and endLevel of 2 * 1 + 1.
        const int id = static_cast<int>(config.levels.size());
        config.levels.push_back(std::make_unique<Level>(id, std::vector<int32_t>{}, 1));
        config.levels.back()->parent = sight.get();
        // The config owns the level and the sight only points to it. The parent pointers stay good
        // after the moves below, since moving a unique_ptr leaves the object where it is.
        sight->levels.push_back(config.levels.back().get());
        theme->sights.push_back(std::move(sight));
      }
      config.themes.push_back(std::move(theme));
    }
  }

  // There is no range check: theme runs from 0 to 2 and sight from 0 to 1.
  Sight& SightAt(int theme, int sight) const { return *config.themes[theme]->sights[sight]; }
  // Sets the flag on the sight's only level directly, so nothing is stored and no event goes out.
  void Complete(int theme, int sight) { SightAt(theme, sight).levels[0]->isCompleted = true; }
  // An id the counter has no entry for reads as 0, the same as one whose count has dropped to 0.
  int Count(const std::string& id) const {
    const auto& counts = manager.refCounter.GetNameToCount();
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
  }
  int LoggedWith(const std::string& part) const {
    return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  // The order of these members matters. The manager, the sprites and the theme use what is
  // declared above them, and destruction runs in reverse, so no user outlives what it points to.
  EngineIoTest::TempFolder package;
  Config config;
  const Theme* latest = nullptr;
  std::vector<std::string> logged;
  std::vector<std::string> downloads;  // the addresses asked for
  Zara::Dev::BundleFetcher fetch;      // none: every download fails at once
  Engine::World world{{.fixedStep = true}};
  Host* host = world.CreateObject("GameContext")->AddComponent<Host>();
  Zara::Dev::AssetBundleManager manager{host, package.Path(), "file:///themes",
                                        [this](const std::string& address, int version, auto done) {
                                          // The address is noted before any answer, so failed
                                          // attempts count too. Since fetch is looked up on each
                                          // call, a derived fixture can set it after the manager
                                          // is built.
                                          downloads.push_back(address);
                                          if (fetch)
                                            return fetch(address, version, std::move(done));
                                          // With no fetch set, the failure is delivered inside the
                                          // call itself, before the fetcher returns to the
                                          // manager.
                                          done(Engine::IoResult<Engine::Bytes>::Failure("offline"));
                                        }};
  Engine::TextureStore textures{nullptr};
  Engine::SpriteRegistry sprites{textures, [this](std::string_view bundle, std::string_view path) {
                                   auto bytes =
                                       manager.LoadAsset(std::string(bundle), std::string(path));
                                   return bytes ? Engine::IoResult<Engine::Bytes>::Success(*bytes)
                                                : Engine::IoResult<Engine::Bytes>::Failure("none");
                                 }};
  GameTheme theme{&manager, &sprites, &config, [this] { return latest; }};
};

}  // namespace Dev::Klondike::Testing
