// Opens the bundles the build wrote and checks that every asset the game loads by path is
// there and usable: card faces with the shadow last, the backs, three pictures of every
// sight of the catalogue, the sound files, and a manifest that matches the bundle files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BundleArchive.h"
#include "engine/BundleManifest.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = KLONDIKE_TEST_ASSETS;
// The catalogue of themes and sights is read from here, while kAssets holds the built files
// checked against it.
const fs::path kContent = KLONDIKE_TEST_CONTENT;

// A bundle that does not open is recorded as a failure and comes back as null, so each caller
// asserts on the pointer before using it.
std::unique_ptr<Engine::BundleArchive> Open(const std::string& id) {
  auto bundle = Engine::BundleArchive::OpenFile(kAssets / "GameBundles" / id);
  EXPECT_TRUE(bundle.Ok()) << bundle.Error();
  return bundle.Ok() ? std::move(bundle.Value()) : nullptr;
}

// Bytes that cannot be read fail the test with the bundle's own error; text that is not JSON makes
// parse throw, which also fails the test.
nlohmann::json ReadJson(const Engine::BundleArchive& bundle, const std::string& path) {
  auto bytes = bundle.Read(path);
  if (!bytes.Ok()) {
    ADD_FAILURE() << bytes.Error();
    return {};
  }
  return nlohmann::json::parse(bytes.Value().begin(), bytes.Value().end());
}

struct Size {
  int w = 0, h = 0;
};

// Width and height from a PNG header; zero when the bytes are not a PNG.
Size PngSize(const Engine::Bytes& b) {
  static const unsigned char magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Twenty-four bytes cover the signature (8), the length and type of the first chunk (8), and the
  // width and height (4 each), so the reads below stay in range.
  if (b.size() < 24 || !std::equal(magic, magic + 8, b.begin())) return {};
  auto at = [&](std::size_t i) { return static_cast<int>(b[i]); };
  // Both numbers are stored with the highest byte first: 0, 0, 4, 0x38 gives 4 * 256 + 56 = 1080.
  return {(at(16) << 24) | (at(17) << 16) | (at(18) << 8) | at(19),
          (at(20) << 24) | (at(21) << 16) | (at(22) << 8) | at(23)};
}

Size PictureSize(const Engine::BundleArchive& bundle, const std::string& path) {
  auto bytes = bundle.Read(path);
  if (!bytes.Ok()) {
    ADD_FAILURE() << bytes.Error();
    return {};
  }
  return PngSize(bytes.Value());
}

struct Region {
  std::string name;
  int x, y, w, h;
};

// Reads the sprite list stored beside a picture as its name plus ".json". The order of the file is
// kept, which the card and back tests rely on. No "sprites" key gives an empty list, while an
// entry without a name or rect throws.
std::vector<Region> Regions(const Engine::BundleArchive& bundle, const std::string& picture) {
  std::vector<Region> out;
  const auto d = ReadJson(bundle, picture + ".json");
  for (const auto& s : d.value("sprites", nlohmann::json::array()))
    out.push_back(
        {s.at("name"), s.at("rect")[0], s.at("rect")[1], s.at("rect")[2], s.at("rect")[3]});
  return out;
}

// Regions lie inside the picture and never overlap, so no sprite shows part of another.
void ExpectRegionsFit(const std::vector<Region>& regions, Size picture) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const auto& a = regions[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= picture.w &&
                a.y + a.h <= picture.h)
        << a.name;
    // Starting at i + 1 compares each pair once and never a region with itself.
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const auto& b = regions[j];
      // Regions that only touch count as apart: one at x 0 with width 10 and one at x 10 satisfy 0
      // + 10 <= 10.
      const bool apart =
          a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

class CardFaceSet : public testing::TestWithParam<std::string> {};

TEST_P(CardFaceSet, HoldsFiftyTwoFacesThenTheShadow) {
  const std::string id = GetParam();
  auto bundle = Open(id);
  ASSERT_TRUE(bundle);
  const std::string picture = id + ".png";
  ASSERT_TRUE(bundle->Has(picture));
  const auto regions = Regions(*bundle, picture);
  // Fatal, because the checks below index up to 52.
  ASSERT_EQ(regions.size(), 53u);
  // Names count from 1 and places from 0, so place 0 is card_1 and place 51 is card_52. Every face
  // must have the size of the first.
  for (int index = 0; index < 52; ++index) {
    EXPECT_EQ(regions[index].name, "card_" + std::to_string(index + 1));
    EXPECT_EQ(regions[index].w, regions[0].w);
    EXPECT_EQ(regions[index].h, regions[0].h);
  }
  // Portrait cards; the shadow is last and reaches past the card on every side.
  EXPECT_GT(regions[0].h, regions[0].w);
  EXPECT_EQ(regions[52].name, "card_shadow");
  EXPECT_GT(regions[52].w, regions[0].w);
  EXPECT_GT(regions[52].h, regions[0].h);
  ExpectRegionsFit(regions, PictureSize(*bundle, picture));
}

// Each value names both the bundle and the picture inside it.
INSTANTIATE_TEST_SUITE_P(Sets, CardFaceSet, testing::Values("cardface0", "cardface1"));

TEST(CardBacks, EveryBackIsNamedAndTheFirstFourExist) {
  auto bundle = Open("cardback");
  ASSERT_TRUE(bundle);
  const auto regions = Regions(*bundle, "cardback.png");
  // A lower bound, so further backs may be added; the loop then holds them to the same numbering,
  // which starts at 0 here, unlike the faces.
  ASSERT_GE(regions.size(), 4u);
  for (std::size_t i = 0; i < regions.size(); ++i)
    EXPECT_EQ(regions[i].name, "cardback" + std::to_string(i));
  ExpectRegionsFit(regions, PictureSize(*bundle, "cardback.png"));
}

// The catalogue's sights per theme: the sight files once written, else the tour they come from.
std::vector<std::vector<std::string>> CatalogueSights() {
  std::vector<std::vector<std::string>> themes;
  std::ifstream tourIn(kContent / "levels" / "tour.json");
  const auto tour = nlohmann::json::parse(tourIn);
  // The tour sets how many themes there are and their order, even for a theme whose sights come
  // from its own file.
  for (std::size_t t = 0; t < tour.at("themes").size(); ++t) {
    std::vector<std::string> names;
    if (std::ifstream in(kContent / "theme_config" / "theme" /
                         ("theme_" + std::to_string(t) + ".json"));
        in) {
      // Named: a range-for over a member of a temporary would outlive the temporary.
      const auto sights = nlohmann::json::parse(in);
      for (const auto& s : sights.at("sight")) names.push_back(s.at("image_name"));
    } else {
      for (const auto& s : tour["themes"][t].at("sights")) names.push_back(s.at("image_name"));
    }
    themes.push_back(names);
  }
  return themes;
}

// The first theme is packaged; the others wait where the game downloads them from.
std::unique_ptr<Engine::BundleArchive> OpenTheme(std::size_t theme) {
  if (theme == 0) return Open("theme/theme_0");
  const fs::path file = kAssets / "ThemeDownloads" / "themes" / ("theme_" + std::to_string(theme));
  // A downloaded theme must not be in the packaged folder as well, or it would be shipped with the
  // game after all.
  EXPECT_FALSE(fs::exists(kAssets / "GameBundles" / "theme" / file.filename())) << file;
  auto bundle = Engine::BundleArchive::OpenFile(file);
  EXPECT_TRUE(bundle.Ok()) << bundle.Error();
  return bundle.Ok() ? std::move(bundle.Value()) : nullptr;
}

TEST(SightPictures, EverySightHasItsLargeSmallAndRoundPicture) {
  const auto themes = CatalogueSights();
  // With a single theme only the packaged branch of OpenTheme would run, so at least one
  // downloaded theme is required.
  ASSERT_GT(themes.size(), 1u);
  for (std::size_t t = 0; t < themes.size(); ++t) {
    auto bundle = OpenTheme(t);
    ASSERT_TRUE(bundle) << "theme " << t;
    const std::string root = "Assets/_Klondike/Texture/Sight/" + std::to_string(t) + "/";
    for (const auto& name : themes[t]) {
      // The home picture's large copy is a JPEG; everything else is PNG.
      const std::string large = root + "large/" + name + (name == "首页" ? ".jpg" : ".png");
      ASSERT_TRUE(bundle->Has(large)) << large;
      // PngSize returns zeros for a JPEG, so the home picture is checked only for being there.
      if (name != "首页") {
        const Size size = PictureSize(*bundle, large);
        EXPECT_GE(size.w, 1080) << large;
        EXPECT_GE(size.h, 1920) << large;
      }
      for (const char* kind : {"small", "round"}) {
        const std::string path = root + kind + "/" + name + ".png";
        ASSERT_TRUE(bundle->Has(path)) << path;
        // A width above zero also shows that the bytes carry a PNG header.
        EXPECT_GT(PictureSize(*bundle, path).w, 0) << path;
      }
    }
  }
}

TEST(Backgrounds, HomeAndDefaultAreJpegsInCommon) {
  auto bundle = Open("common");
  ASSERT_TRUE(bundle);
  for (const char* path : {"backgrounds/home.jpg", "backgrounds/default.jpg"}) {
    auto bytes = bundle->Read(path);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    ASSERT_GT(bytes.Value().size(), 2u);
    // A JPEG stream opens with the start-of-image marker, 0xFF 0xD8.
    EXPECT_EQ(bytes.Value()[0], 0xFF);
    EXPECT_EQ(bytes.Value()[1], 0xD8);
  }
  const auto animations = ReadJson(*bundle, "backgrounds/animations.json");
  ASSERT_TRUE(animations.is_array());
  for (const auto& entry : animations) {
    EXPECT_TRUE(entry.contains("image_name"));
    EXPECT_TRUE(entry.at("anim").is_array());
  }
}

TEST(Sounds, EveryEffectTheGameLoadsIsAnMp3) {
  std::vector<std::string> names = {"button_click", "move_1",    "move_2",    "error",
                                    "coin_collect", "deal",      "tool_hint", "tool_magic",
                                    "tool_shuffle", "tool_undo", "win",       "plane_animation"};
  for (int i = 1; i <= 10; ++i) names.push_back("score_" + std::to_string(i));
  for (const auto& name : names) {
    std::ifstream in(kAssets / "Sounds" / (name + ".mp3"), std::ios::binary);
    ASSERT_TRUE(in) << name;
    unsigned char head[2] = {0, 0};
    in.read(reinterpret_cast<char*>(head), 2);
    // An MPEG audio frame starts with eleven set bits.
    EXPECT_TRUE(head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) << name;
  }
}

TEST(Manifest, ListsExactlyTheBundleFilesAndTheirDependencies) {
  auto bundle = Open("_GameBundles");
  ASSERT_TRUE(bundle);
  auto text = bundle->Read("assetbundlemanifest");
  ASSERT_TRUE(text.Ok()) << text.Error();
  auto manifest =
      Engine::BundleManifest::Parse(std::string(text.Value().begin(), text.Value().end()));
  ASSERT_TRUE(manifest.Ok()) << manifest.Error();
  // Paths are taken relative to the bundle folder with forward slashes, so a file in a subfolder
  // compares equal to an id such as "theme/theme_0". The walk also meets the manifest's own
  // bundle, so the manifest has to list "_GameBundles" too.
  std::set<std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(kAssets / "GameBundles"))
    if (item.is_regular_file())
      files.insert(fs::relative(item.path(), kAssets / "GameBundles").generic_string());
  const auto ids = manifest.Value().BundleIds();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), files);
  for (const auto& id : ids) {
    auto opened = Open(id);
    ASSERT_TRUE(opened) << id;
    EXPECT_FALSE(opened->AssetPaths().empty()) << id;
    // A dialog's bundle holds its layout as the first asset.
    if (id.size() > 6 && id.compare(id.size() - 6, 6, "dialog") == 0) {
      // Only ids that end in "dialog" get here; "rtdialoghighstars" does not, and the dialog test
      // below checks its layout by name.
      EXPECT_NE(opened->AssetPaths().front().find(".json"), std::string::npos) << id;
    }
  }
}

TEST(DialogBundles, EveryDialogOpensItsLayoutOverTheKit) {
  // The dialogs the screens open, by bundle id: the lower-case class name.
  const char* dialogs[] = {"askexitdialog",      "pausedialog",    "settingdialog",
                           "ruledialog",         "messagedialog",  "gamefaileddialog",
                           "rewardvideodialog",  "victorydialog",  "languagedialog",
                           "sightdetailsdialog", "newsightdialog", "planeanimationdialog",
                           "rtdialoghighstars",  "rtnormaldialog", "rtfeedbackdialog"};
  auto manifestBundle = Open("_GameBundles");
  ASSERT_TRUE(manifestBundle);
  auto text = manifestBundle->Read("assetbundlemanifest");
  ASSERT_TRUE(text.Ok());
  auto manifest =
      Engine::BundleManifest::Parse(std::string(text.Value().begin(), text.Value().end()));
  ASSERT_TRUE(manifest.Ok());
  for (const std::string id : dialogs) {
    ASSERT_TRUE(manifest.Value().Has(id)) << id;
    const auto& deps = manifest.Value().Dependencies(id);
    // The dependency list must name "common", since a dialog's layout can draw on pictures kept
    // there.
    EXPECT_NE(std::find(deps.begin(), deps.end(), "common"), deps.end()) << id;
    auto bundle = Open(id);
    ASSERT_TRUE(bundle) << id;
    ASSERT_FALSE(bundle->AssetPaths().empty()) << id;
    const std::string first = bundle->AssetPaths().front();
    // The layout must be the first asset and carry the bundle's id: "pausedialog" opens with
    // "pausedialog.layout.json".
    EXPECT_EQ(first, id + ".layout.json");
    const auto layout = ReadJson(*bundle, first);
    // The default of 0 makes a layout without a format number fail here rather than throw.
    EXPECT_EQ(layout.value("format", 0), 1) << id;
    EXPECT_TRUE(layout.contains("root") && layout["root"].is_object()) << id;
  }
}

// Every picture a layout names is in the bundle it names, so no screen draws a blank box.
TEST(Layouts, EverySpriteReferenceResolves) {
  std::vector<std::string> ids = {"screens"};
  for (const char* d :
       {"askexitdialog", "pausedialog", "settingdialog", "ruledialog", "messagedialog",
        "gamefaileddialog", "rewardvideodialog", "victorydialog", "languagedialog",
        "sightdetailsdialog", "newsightdialog", "planeanimationdialog", "rtdialoghighstars",
        "rtnormaldialog", "rtfeedbackdialog"})
    ids.push_back(d);
  std::map<std::string, std::unique_ptr<Engine::BundleArchive>> open;
  // Opens a bundle on first use and keeps it in the map, so the many references into one bundle do
  // not open it again. The pointer stays valid for the whole test, because the map owns the
  // archive and is never emptied.
  auto bundleOf = [&](const std::string& id) -> Engine::BundleArchive* {
    auto& slot = open[id];
    if (!slot) slot = Open(id);
    return slot.get();
  };
  int checked = 0;
  for (const auto& id : ids) {
    auto* bundle = bundleOf(id);
    ASSERT_TRUE(bundle) << id;
    // Every asset of these bundles is parsed as a layout, so a picture or other file placed in one
    // of them would fail the test.
    for (const auto& path : bundle->AssetPaths()) {
      const auto layout = ReadJson(*bundle, path);
      // Walks the node tree with a stack of its own instead of recursion. The pointers lead into
      // layout, which therefore has to stay alive and unchanged until the stack is empty.
      std::vector<const nlohmann::json*> stack = {&layout["root"]};
      while (!stack.empty()) {
        const auto* node = stack.back();
        stack.pop_back();
        for (const auto& c : node->value("components", nlohmann::json::array())) {
          if (!c.contains("sprite")) continue;
          // A reference reads as bundle:picture#region, with the first and last parts optional.
          // "common:kit.png#ok" gives owner "common", picture "kit.png" and region "ok". Without a
          // colon the owner is the layout's own "bundle" value, or the id of the bundle being
          // walked when that is absent.
          std::string ref = c["sprite"];
          const auto colon = ref.find(':');
          const std::string owner =
              colon == std::string::npos ? layout.value("bundle", id) : ref.substr(0, colon);
          std::string picture = colon == std::string::npos ? ref : ref.substr(colon + 1);
          const auto hash = picture.find('#');
          const std::string region = hash == std::string::npos ? "" : picture.substr(hash + 1);
          // Cut only after the region has been taken from the same string. Without a hash the
          // position is npos, and substr keeps the whole name.
          picture = picture.substr(0, hash);
          ++checked;
          auto* target = bundleOf(owner);
          ASSERT_TRUE(target) << path << ": " << ref;
          EXPECT_TRUE(target->Has(picture)) << path << ": " << ref;
          // A reference without a region uses the whole picture, so no sprite list is needed for
          // it.
          if (!region.empty()) {
            const auto regions = Regions(*target, picture);
            EXPECT_TRUE(std::any_of(regions.begin(), regions.end(),
                                    [&](const Region& r) { return r.name == region; }))
                << path << ": " << ref;
          }
        }
        if (node->contains("children"))
          for (const auto& child : (*node)["children"]) stack.push_back(&child);
      }
    }
  }
  // Keeps the test from passing because the walk found little or nothing to check.
  EXPECT_GT(checked, 100);
}

}  // namespace
