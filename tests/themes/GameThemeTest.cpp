// The card theme: the stored choice read back, the splash's load in its order, backs by
// name, the sight pictures with the placeholder for a missing one, the downloads of later
// themes and the counting that unloads a theme's pictures when its last user lets go.
#include "ThemeFixture.h"

namespace Dev::Klondike::Testing {
namespace {

using GameThemeTest = ThemeFixture;

// The stored text is the face set and the back, joined by a comma. One bad half drops both:
// "3,cardback1" names a good back, yet it gives face "0" with cardback0. Each fall to the default
// is logged once.
TEST_F(GameThemeTest, StoredTextGivesTheChoiceOrTheDefault) {
  struct Case {
    const char* text;
    const char* face;
    const char* back;
    bool logged;
  };
  for (const Case& c :
       {Case{"0,cardback1", "0", "cardback1", false}, Case{"0,cardback0", "0", "cardback0", false},
        Case{"3,cardback1", "0", "cardback0", true},  // no such face set
        Case{"", "0", "cardback0", true}, Case{"x,", "0", "cardback0", true},
        Case{"-2,cardback1", "0", "cardback0", true}, Case{"0", "0", "cardback0", true},
        Case{"0,", "0", "cardback0", true}}) {
    // Cleared in every round, so that the count below belongs to this text alone.
    logged.clear();
    theme.Restore(c.text);
    EXPECT_EQ(theme.cardThemeId, c.face) << c.text;
    EXPECT_EQ(theme.cardBack, c.back) << c.text;
    EXPECT_EQ(LoggedWith("default"), c.logged ? 1 : 0) << c.text;
  }
  theme.Restore("0,cardback1");
  // What is written must be readable by Restore, or the choice would be lost at the next start.
  EXPECT_EQ(theme.ToStoredText(), "0,cardback1");
}

// The bundles named by the caller come after the theme's own three. The order is checked before
// any frame, as it is fixed when the load is asked for.
TEST_F(GameThemeTest, SplashLoadGoesFaceBackFirstThemeWithProgress) {
  std::vector<float> progress;
  std::vector<Zara::Dev::Ids> loaded;
  theme.LoadBundles([&](const Zara::Dev::Ids& ids) { loaded.push_back(ids); },
                    [&](float f) { progress.push_back(f); }, {"common"});
  EXPECT_EQ(manager.lastLoadIds,
            (Zara::Dev::Ids{"cardface0", "cardback", "theme/theme_0", "common"}));
  world.StepFrames(20);
  // Progress comes once per bundle, so four bundles give steps of a quarter; quarters are exact in
  // a float, which allows the plain comparison.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(manager.Has("theme/theme_0"));
  // Done with: a later load reaches neither callback.
  manager.Load(Zara::Dev::Ids{"cardback"});
  world.StepFrames(5);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(progress.size(), 4u);
}

// Restore lets the name "gold" through, and it is LoadBack that falls back to the first back when
// the bundle has no sprite of that name.
TEST_F(GameThemeTest, BackByNameElseTheFirst) {
  manager.LoadBundle("cardback");
  for (const auto& [stored, want] : std::vector<std::pair<std::string, std::string>>{
           {"0,cardback1", "cardback1"}, {"0,cardback0", "cardback0"}, {"0,gold", "cardback0"}}) {
    theme.Restore(stored);
    ASSERT_TRUE(theme.LoadBack());
    ASSERT_NE(theme.cardBackSprite, nullptr);
    EXPECT_EQ(theme.cardBackSprite->name, want) << stored;
  }
}

// The backs' sheet is 40 x 20 with cards 20 wide.
TEST_F(GameThemeTest, CardPicturesAreLoadedAndKeptAtTheWidthTheTableShows) {
  manager.LoadBundle("cardback");
  // The width is told before the back is loaded, so the sheet can be read at half size from the
  // start: 10 of the stored 20.
  theme.ShowCardsAt(10);
  ASSERT_TRUE(theme.LoadBack());
  const auto back = theme.cardBackSprite;
  EXPECT_EQ(back->size().x, 10.0f);
  EXPECT_EQ(textures.count(), 1u) << "loaded straight at that size, never whole";
  theme.ShowCardsAt(5);
  // Cards that hold this sprite see the new size without being given another one.
  EXPECT_EQ(theme.cardBackSprite, back) << "the same sprite, made again";
  EXPECT_EQ(back->size().x, 5.0f);
  theme.ShowCardsAt(80);
  EXPECT_EQ(back->size().x, 20.0f) << "never above the stored size";
  EXPECT_EQ(textures.count(), 1u);
}

// A sight's picture can be had only while its theme's bundle is open. Holding theme 0 opens it at
// once, with no frame in between, and a null sight gives a null picture.
TEST_F(GameThemeTest, SightPicturesComeFromTheirThemeBundle) {
  EXPECT_EQ(theme.GetSightLarge(&SightAt(0, 0)), nullptr) << "bundle not open yet";
  theme.HoldThemeBundle(0);
  const auto large = theme.GetSightLarge(&SightAt(0, 0));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->size(), (Engine::Vector2{108, 192}));
  EXPECT_EQ(theme.GetSightSmall(&SightAt(0, 0))->size(), (Engine::Vector2{18, 33}));
  EXPECT_EQ(theme.GetSightRound(&SightAt(0, 0))->size(), (Engine::Vector2{25, 25}));
  EXPECT_EQ(theme.GetSightLarge(nullptr), nullptr);
  // The path is made of the theme's number, the size's folder and the image name; the small
  // picture is a png and the large one a jpg.
  EXPECT_EQ(GameTheme::SightPicturePath(SightAt(2, 1), SightPictureSize::Small),
            "Assets/_Klondike/Texture/Sight/2/small/lake.png");
  // A copy is renamed, so the shared config stays as it was; a name outside ASCII goes into the
  // path unchanged.
  Sight home = SightAt(0, 0);
  home.imageName = "首页";
  EXPECT_EQ(GameTheme::SightPicturePath(home, SightPictureSize::Large),
            "Assets/_Klondike/Texture/Sight/0/large/首页.jpg");
}

// The tower has a large picture but no small one. Repeated requests for it, with or without the
// placeholder, leave a single line in the log, so a screen that asks often does not flood it.
TEST_F(GameThemeTest, MissingPictureGivesThePlaceholderLoggedOnce) {
  manager.LoadBundle("common");
  theme.HoldThemeBundle(0);
  const Sight& tower = SightAt(0, 1);
  EXPECT_EQ(theme.GetSightSmall(&tower), nullptr);
  EXPECT_EQ(theme.GetSightSmall(&tower), nullptr);
  EXPECT_EQ(LoggedWith("has no picture"), 1);
  const auto shown = theme.GetSightOrPlaceholder(&tower, SightPictureSize::Small);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, theme.GetPlaceholder());
  EXPECT_EQ(shown->size(), (Engine::Vector2{9, 16}));
  // A theme not downloaded yet is not a fault: the placeholder, nothing logged.
  EXPECT_EQ(theme.GetSightOrPlaceholder(&SightAt(1, 0), SightPictureSize::Large), shown);
  EXPECT_EQ(LoggedWith("has no picture"), 1);
  EXPECT_EQ(theme.GetSightOrPlaceholder(&SightAt(0, 1), SightPictureSize::Large)->size(),
            (Engine::Vector2{108, 192}));
}

TEST_F(GameThemeTest, LastUserLettingGoUnloadsTheBundleAndItsPictures) {
  theme.HoldThemeBundle(0);
  theme.HoldThemeBundle(0);
  EXPECT_EQ(Count("theme/theme_0"), 2);
  ASSERT_NE(theme.GetSightLarge(&SightAt(0, 0)), nullptr);
  // Taken after the large picture is loaded, so the later checks are relative and other textures
  // do not matter.
  const std::size_t withPictures = textures.count();
  // Two holds were taken, so the first release leaves one, and both the bundle and the texture
  // must stay.
  theme.LetGoThemeBundle(0);
  EXPECT_TRUE(manager.Has("theme/theme_0"));
  EXPECT_EQ(textures.count(), withPictures);
  theme.LetGoThemeBundle(0);
  EXPECT_FALSE(manager.Has("theme/theme_0"));
  EXPECT_EQ(textures.count(), withPictures - 1) << "the large picture's texture is released";
  EXPECT_EQ(theme.GetSightLarge(&SightAt(0, 0)), nullptr);
}

// A hold on a theme that is not in the package starts its download by itself. The hold is counted
// all the same, so one release brings it back to 0.
TEST_F(GameThemeTest, HoldingAThemeNotPackagedDownloadsIt) {
  theme.HoldThemeBundle(2);
  world.StepFrames(3);
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0], "file:///themes/themes/theme_2");
  EXPECT_EQ(Count("theme/theme_2"), 1);
  theme.LetGoThemeBundle(2);
  EXPECT_EQ(Count("theme/theme_2"), 0);
}

// The list runs from theme 1 to the latest one. Theme 0 is left out, as the splash load already
// brings it, so a latest theme of 0 gives an empty list just as having none does.
TEST_F(GameThemeTest, ServerBundlesAreTheThemesUpToTheLatest) {
  theme.LoadServerBundles();
  EXPECT_TRUE(manager.lastDownloadIds.empty()) << "no latest theme: nothing";
  for (const auto& [latestId, want] : std::vector<std::pair<int, Zara::Dev::Ids>>{
           {0, {}}, {2, {"theme/theme_1", "theme/theme_2"}}}) {
    // Emptied first, so that ids from the round before cannot pass for this round's answer.
    manager.lastDownloadIds = {};
    latest = config.themes[latestId].get();
    theme.LoadServerBundles();
    EXPECT_EQ(manager.lastDownloadIds, want) << latestId;
  }
}

// One finished sight is not enough: the next theme is asked for when sights 0 and 1 of the latest
// theme are both done. From theme 0 that is theme 1, while theme 2 asks for nothing more.
TEST_F(GameThemeTest, NextThemeIsFetchedOnceTheFirstTwoSightsAreDone) {
  struct Case {
    int latest;
    bool firstDone, secondDone;
    const char* want;
  };
  for (const Case& c : {Case{0, false, false, ""}, Case{0, true, false, ""},
                        Case{0, true, true, "theme/theme_1"}, Case{2, true, true, ""}}) {
    // The rounds share one config, so levels completed in an earlier round would otherwise count
    // in this one.
    for (auto& level : config.levels) level->isCompleted = false;
    if (c.firstDone) Complete(c.latest, 0);
    if (c.secondDone) Complete(c.latest, 1);
    latest = config.themes[c.latest].get();
    manager.lastDownloadId.clear();
    theme.CheckNextThemeBundle();
    EXPECT_EQ(manager.lastDownloadId, c.want) << c.latest << c.firstDone << c.secondDone;
  }
}

// Release gives back the use of the backs' bundle taken here and the hold on theme 0, which
// unloads both, and drops the sprite. The "_GameBundles" entry is not the theme's to give back and
// stays.
TEST_F(GameThemeTest, ReleaseGivesBackFacesBacksAndEveryTheme) {
  manager.LoadBundle("cardback");
  theme.HoldThemeBundle(0);
  ASSERT_TRUE(theme.LoadBack());
  theme.Release();
  for (const char* id : {"cardback", "theme/theme_0"}) EXPECT_FALSE(manager.Has(id)) << id;
  EXPECT_TRUE(manager.Has("_GameBundles"));
  EXPECT_EQ(theme.cardBackSprite, nullptr);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
