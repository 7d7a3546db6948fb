/*
 * Drives the sight details dialog in a test world and checks what a player would notice: a picture
 * that covers the screen in several window shapes, the texts, the hint, the fade, and saving or
 * using the picture as wallpaper. Details::SetUp offers the dialog layouts, normally puts a theme
 * bundle with a generated picture in place, and points the static hooks of the dialog and
 * GameBehaviour at fixture data. A test then calls Open, acts through Tap, and reads the dialog's
 * parts or the files written. A test that needs another starting state arranges it before Open or
 * before Details::SetUp.
 */
#include "SightDetailsDialog.h"

#include <gtest/gtest.h>

#include "GameGuidanceStrategy.h"
#include "MessageDialog.h"
#include "PictureExport.h"
#include "Sight.h"
#include "TestZip.h"
#include "Theme.h"
#include "TourDialogs.h"
#include "engine/EventSystem.h"

namespace Dev::Klondike::UI {
namespace {

struct CoverCase {
  Engine::Vector2 screen;
  float enlargement;  // of the 1080 x 1920 picture
};

class CoverRule : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverRule, EnlargesByTheLargerRatioOfTheShapes) {
  const CoverCase c = GetParam();
  const Engine::Vector2 size = SightDetailsDialog::CoverSize(c.screen);
  EXPECT_NEAR(size.x, 1080 * c.enlargement, 0.5f);
  EXPECT_NEAR(size.y, 1920 * c.enlargement, 0.5f);
}

// The picture's own ratio is 1080 / 1920 = 0.5625. A 1536 x 2048 screen has 0.75, so the factor is
// 0.75 / 0.5625 = 1.333 and the size 1440 x 2560. A 1080 x 2400 screen is narrower at 0.45, so the
// quotient turns round: 0.5625 / 0.45 = 1.25, giving 1350 x 2400. At 720 x 1280 the shape is the
// same and the factor stays 1, since pixel counts do not matter.
INSTANTIATE_TEST_SUITE_P(Screens, CoverRule,
                         ::testing::Values(CoverCase{{1080, 1920}, 1.0f},
                                           CoverCase{{720, 1280}, 1.0f},
                                           CoverCase{{1536, 2048}, 0.75f / 0.5625f},
                                           CoverCase{{1080, 2400}, 0.5625f / 0.45f},
                                           CoverCase{{1920, 1080}, (16.0f / 9) / 0.5625f}));

class Details : public Testing::PictureExport {
 protected:
  void SetUp() override {
    // Looks the asset up in the bundles at the time of the call, so a bundle put in place after
    // SetUp is found too.
    reader = [this](std::string_view bundle, std::string_view path) {
      auto bytes = tour.dialogs.bundles->LoadAsset(std::string(bundle), std::string(path));
      return bytes ? Engine::IoResult<Engine::Bytes>::Success(std::move(*bytes))
                   : Engine::IoResult<Engine::Bytes>::Failure("not in the bundles");
    };
    PictureExport::SetUp();
    ASSERT_TRUE(tour.Offer(SightDetailsDialog::bundle_name));
    ASSERT_TRUE(tour.Offer(MessageDialog::bundle_name));
    // Runs before sight is filled in below, which is why OfferThemeBundle builds a sight of its
    // own.
    if (themeBundleAtStart) OfferThemeBundle();
    // The game's canvases scale between width and height.
    tour.dialogs.host->gameObject()->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight =
        0.5f;
    sight.parent = &theme;
    sight.imageName = "gull_lighthouse";
    gameTheme = GameTheme(tour.dialogs.bundles.get(), &system->sprites(), nullptr, nullptr);
    SightDetailsDialog::gameTheme = &gameTheme;
    // A player who has seen no guidance yet.
    GameGuidanceStrategy::Instance().SetFolder(temp.Path().string());
    GameBehaviour::themeTable = [](const std::string& key) -> std::optional<std::string> {
      if (key == "sight_name_0_0") return "Gull Rock";
      if (key == "sight_title_0_0") return "Gull Rock Lighthouse";
      if (key == "sight_content_0_0") return "Six generations of keepers.";
      return std::nullopt;
    };
  }
  void TearDown() override {
    // The static pointer refers to a member of this fixture, which GoogleTest destroys after the
    // test.
    SightDetailsDialog::gameTheme = nullptr;
    PictureExport::TearDown();
  }
  // The sight's theme bundle with its large picture, as the build packs it.
  void OfferThemeBundle() {
    const Engine::Bytes png = Engine::ImageCodec::EncodePng(Picture()).Value();
    Sight probe;
    // Parent and image name must equal those SetUp gives to sight, or the picture is packed under
    // a path the dialog does not ask for.
    probe.parent = &theme;
    probe.imageName = "gull_lighthouse";
    auto bundle = Engine::BundleArchive::OpenMemory(
        EngineIoTest::MakeZip({{GameTheme::SightPicturePath(probe, SightPictureSize::Large),
                                std::string(png.begin(), png.end())}}),
        GameTheme::ThemeBundle(0));
    ASSERT_TRUE(bundle);
    tour.dialogs.bundles->Put(GameTheme::ThemeBundle(0), std::move(bundle.Value()));
  }

  SightDetailsDialog& Open(bool fade = false) {
    dialog = SightDetailsDialog::Build();
    EXPECT_NE(dialog, nullptr);
    dialog->SetSight(sight);
    // The fade starts before the first frame is stepped, so a test can still catch the dialog
    // nearly clear.
    if (fade) dialog->ShowWithFade(0.3f);
    tour.world.StepFrames(1);
    return *dialog;
  }
  void Tap(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    tour.world.eventSystem().TapCenterOf(*button->gameObject());
    tour.world.StepFrames(2);
  }
  bool Shown(const Engine::Component* part) const {
    return part->gameObject()->activeInHierarchy();
  }

  // Read once in SetUp; a derived fixture must change it before calling Details::SetUp.
  bool themeBundleAtStart = true;
  Testing::TourDialogs tour;
  Theme theme;
  Sight sight;
  GameTheme gameTheme;
  SightDetailsDialog* dialog = nullptr;
};

class Covering : public Details, public ::testing::WithParamInterface<Engine::Vector2> {};

// Whatever the window's shape, no edge of the screen shows past the picture.
TEST_P(Covering, ThePictureCoversTheWholeScreenAndKeepsItsShape) {
  // The size is set before the dialog opens; the change under an open dialog has its own test
  // below.
  tour.world.SetScreenSize(GetParam());
  tour.world.StepFrames(1);
  SightDetailsDialog& details = Open();
  tour.world.StepFrames(1);
  const Engine::Vector2 screen = details.rectTransform().rect().Size();
  const Engine::Vector2 picture = details.img->rectTransform().rect().Size();
  EXPECT_GE(picture.x, screen.x - 0.5f);
  EXPECT_GE(picture.y, screen.y - 0.5f);
  // A 1080 x 2400 screen is narrower than the picture, so the heights meet and the width spills
  // over. A square one is wider, so the widths meet and the height comes to 16/9 of the screen's.
  EXPECT_TRUE(std::abs(picture.x - screen.x) < 1 || std::abs(picture.y - screen.y) < 1)
      << "just covers: one side fits exactly";
  EXPECT_NEAR(picture.x / picture.y, 9.0f / 16, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Covering,
                         ::testing::Values(Engine::Vector2{1080, 1920}, Engine::Vector2{1920, 1080},
                                           Engine::Vector2{1080, 2400}, Engine::Vector2{1536, 2048},
                                           Engine::Vector2{800, 800}));

TEST_F(Details, TurningTheWindowCoversTheNewShape) {
  SightDetailsDialog& details = Open();
  tour.world.SetScreenSize({1920, 1080});
  tour.world.StepFrames(2);
  const Engine::Vector2 screen = details.rectTransform().rect().Size();
  // Landscape is wider than the picture, so the width is the side that fits and the height runs
  // past the screen.
  EXPECT_NEAR(details.img->rectTransform().rect().width, screen.x, 1.0f);
  EXPECT_GE(details.img->rectTransform().rect().height, screen.y);
}

TEST_F(Details, ShowsTheSightsPictureTitleAndStory) {
  SightDetailsDialog& details = Open();
  ASSERT_NE(details.img->sprite(), nullptr);
  EXPECT_EQ(details.img->sprite()->name,
            GameTheme::SightPicturePath(sight, SightPictureSize::Large));
  EXPECT_EQ(details.titleTxt->text(), "Gull Rock Lighthouse");
  EXPECT_EQ(details.contentTxt->text(), "Six generations of keepers.");
}

class ThemeArrivingLater : public Details {
 protected:
  void SetUp() override {
    themeBundleAtStart = false;
    Details::SetUp();
  }
};

TEST_F(ThemeArrivingLater, ThePictureComesWhenItsThemeBundleArrives) {
  SightDetailsDialog& details = Open();
  EXPECT_EQ(details.img->sprite(), nullptr) << "no placeholder in these bundles";
  OfferThemeBundle();
  Zara::Dev::Framework::ThemeLoadedEvt other;
  other.themeId = 3;
  // The bundle is already in place here, so an empty picture shows that the dialog goes by the
  // event's theme id.
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(other);
  EXPECT_EQ(details.img->sprite(), nullptr) << "another theme's bundle";
  Zara::Dev::Framework::ThemeLoadedEvt loaded;
  loaded.themeId = 0;
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(loaded);
  // No frame is stepped after Dispatch: the sprite has to be set within the call.
  ASSERT_NE(details.img->sprite(), nullptr);
  EXPECT_EQ(details.img->sprite()->name,
            GameTheme::SightPicturePath(sight, SightPictureSize::Large));
}

// Theme pictures are large: the bundle stays only while someone shows them.
TEST_F(Details, HoldsTheSightsThemeBundleOnlyWhileOpen) {
  // Bound before the dialog opens and read afterwards, so the checks count on this reference
  // following later changes.
  const auto& users = tour.dialogs.bundles->refCounter.GetNameToCount();
  SightDetailsDialog& details = Open();
  ASSERT_TRUE(users.contains(GameTheme::ThemeBundle(0)));
  EXPECT_EQ(users.at(GameTheme::ThemeBundle(0)), 1);
  details.Dismiss();
  tour.world.StepFrames(2);
  // The name must leave the map altogether; an entry with a count of 0 would fail.
  EXPECT_FALSE(users.contains(GameTheme::ThemeBundle(0)));
}

TEST_F(Details, TwoTapsOnThePictureHideAndShowThePanelAndTheCloseButton) {
  // Marks the hint as seen so that it does not open along with the dialog.
  GameGuidanceStrategy::Instance().SetWallpaperGuidanceShowed();
  SightDetailsDialog& details = Open();
  ASSERT_NE(details.defaultCloseBtn, nullptr);
  Tap(details.btn);
  EXPECT_FALSE(details.showUI);
  EXPECT_FALSE(details.description->activeInHierarchy());
  EXPECT_FALSE(Shown(details.defaultCloseBtn));
  Tap(details.btn);
  EXPECT_TRUE(details.description->activeInHierarchy());
  EXPECT_TRUE(Shown(details.defaultCloseBtn));
}

TEST_F(Details, TheWallpaperHintShowsTheFirstTimeOnly) {
  SightDetailsDialog& first = Open();
  EXPECT_TRUE(first.guideGO->activeSelf());
  // Showing the hint is enough to record it; the player has not tapped it yet.
  EXPECT_TRUE(GameGuidanceStrategy::Instance().IsWallpaperGuidanceShowed());
  Tap(first.guideBtn);
  EXPECT_FALSE(first.guideGO->activeSelf());
  first.Dismiss();
  tour.world.StepFrames(2);
  ASSERT_TRUE(tour.Offer(SightDetailsDialog::bundle_name));  // the close gave the bundle back
  // Remembered on disk, as on the next run.
  GameGuidanceStrategy::Instance().SetFolder(temp.Path().string());
  SightDetailsDialog& second = Open();
  EXPECT_FALSE(second.guideGO->activeSelf());
}

TEST_F(Details, AFadedOpeningStartsClearAndTakesItsTime) {
  SightDetailsDialog& details = Open(true);
  EXPECT_LT(details.canvasGroup->alpha, 0.2f);
  // 0.35 s is just past the 0.3 s fade that Open asks for.
  tour.world.StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(details.canvasGroup->alpha, 1.0f);
}

TEST_F(Details, SaveWritesThePictureUnderTheSightsName) {
  SightDetailsDialog& details = Open();
  Tap(details.guideBtn);
  Tap(details.saveBtn);
  // The file takes the sight's name, not its title "Gull Rock Lighthouse" or its image name.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Gull Rock.jpg"});
  // The saved height is that of the source picture, not the enlarged size on screen.
  EXPECT_EQ(Decoded(Folder() / "Gull Rock.jpg").height, kHeight);
}

// The wallpaper changes something outside the game, so it asks first.
TEST_F(Details, TheWallpaperWaitsForTheAnswerToItsQuestion) {
  SightDetailsDialog& details = Open();
  Tap(details.guideBtn);
  Tap(details.setWallpaperBtn);
  auto* question = dynamic_cast<MessageDialog*>(tour.dialogs.manager->FindDialog("messagedialog"));
  ASSERT_NE(question, nullptr);
  // The expected text is the key in brackets rather than the sentence in TourDialogs, so this
  // checks which message was asked for.
  EXPECT_EQ(question->messageTxt->text(), "[msg_confirm_set_wallpaper]");
  // Nothing may be written while the question is open.
  EXPECT_TRUE(FolderEntries().empty());
  Tap(question->confirmBtn);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Gull Rock.jpg"});
  EXPECT_EQ(toasts.back(), "Saved as " + (Folder() / "Gull Rock.jpg").string());
}

}  // namespace
}  // namespace Dev::Klondike::UI
