// The plane and the title card drawn with the built bundles, portrait and landscape; the
// pictures stay in the build tree to be looked at.
#include <gtest/gtest.h>

#include "NewSightDialog.h"
#include "PlaneAnimationDialog.h"
#include "Sight.h"
#include "TourDialogs.h"
#include "engine/BundleArchive.h"
#include "engine/RenderSystem.h"

namespace Dev::Klondike::UI {
namespace {

constexpr Engine::Rgba8 kNight{20, 40, 70, 255};

class Drawn : public ::testing::TestWithParam<Engine::Vector2> {
 protected:
  void SetUp() override {
    const Engine::Vector2 size = GetParam();
    tour = std::make_unique<Testing::TourDialogs>(
        Engine::WorldOptions{.fixedStep = true, .screenSize = size});
    for (const char* bundle : {"common", "planeanimationdialog", "newsightdialog"}) {
      auto archive =
          Engine::BundleArchive::OpenFile(std::string(KLONDIKE_TEST_BUNDLES) + "/" + bundle);
      ASSERT_TRUE(archive) << archive.Error();
      tour->dialogs.bundles->Put(bundle, std::move(archive.Value()));
    }
    system = Engine::RenderSystem::Create(
        Engine::BackendKind::Offscreen, {static_cast<int>(size.x), static_cast<int>(size.y)},
        [this](std::string_view bundle, std::string_view path) {
          auto bytes = tour->dialogs.bundles->LoadAsset(std::string(bundle), std::string(path));
          return bytes ? Engine::IoResult<Engine::Bytes>::Success(std::move(*bytes))
                       : Engine::IoResult<Engine::Bytes>::Failure("not in the bundles");
        });
    ASSERT_NE(system, nullptr);
    system->renderer().clearColor = Engine::Color{20 / 255.0f, 40 / 255.0f, 70 / 255.0f, 1};
    BaseDialog::layoutOptions.sprites = &system->sprites();
    tour->dialogs.host->gameObject()->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight =
        0.5f;
    sight.startLevel = 12;
    sight.endLevel = 23;
  }
  void TearDown() override { BaseDialog::layoutOptions = {}; }

  std::string Shape() const { return GetParam().x > GetParam().y ? "landscape" : "portrait"; }
  // Draws, keeps the picture, and reads it back.
  Engine::PixelImage Draw(const std::string& name) {
    system->RenderFrame(tour->world);
    system->backend().SaveScreenshot(std::string(KLONDIKE_TEST_PICTURES) + "/" + name + "_" +
                                     Shape() + ".png");
    return system->backend().ReadFrame();
  }
  // Pixels in the box (top-left origin) that differ from the night sky.
  static int Lit(const Engine::PixelImage& frame, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x) {
        const Engine::Rgba8 c = frame.At(x, y);
        count +=
            std::abs(c.r - kNight.r) + std::abs(c.g - kNight.g) + std::abs(c.b - kNight.b) > 60;
      }
    }
    return count;
  }

  std::unique_ptr<Testing::TourDialogs> tour;
  std::unique_ptr<Engine::RenderSystem> system;
  Sight sight;
};

// Half way the plane is over the middle of the screen, its trail behind it (to the right,
// where it came from) and clear sky ahead.
TEST_P(Drawn, ThePlaneMidFlightTrailsPuffsBehindIt) {
  PlaneAnimationDialog* plane = PlaneAnimationDialog::Build();
  ASSERT_NE(plane, nullptr);
  plane->SetSight(sight);
  tour->world.StepSeconds(2.5f);
  const Engine::PixelImage frame = Draw("plane_mid_flight");
  Engine::RectTransform& rect = *plane->planeAnimation->planeRtf;
  const Engine::Rect box = rect.worldRect();  // pixels, origin lower-left
  const int top = frame.height - static_cast<int>(box.y + box.height);
  const int bottom = frame.height - static_cast<int>(box.y);
  const int left = static_cast<int>(box.x), right = static_cast<int>(box.x + box.width);
  EXPECT_GT(Lit(frame, left, top, right, bottom), (right - left) * (bottom - top) / 6)
      << "the plane is drawn";
  EXPECT_GT(Lit(frame, right, top, frame.width, bottom), 30) << "puffs behind the plane";
  EXPECT_EQ(Lit(frame, 0, top, left - 10, bottom), 0) << "nothing ahead of the plane";
}

// At the hold both lines are fully there: the name above the middle, the range below.
TEST_P(Drawn, TheTitleCardHoldsTheNameAboveTheRange) {
  NewSightDialog* card = NewSightDialog::Build();
  ASSERT_NE(card, nullptr);
  card->SetSight(sight);
  tour->world.StepSeconds(1.5f);
  const Engine::PixelImage frame = Draw("new_sight_card");
  const int middle = frame.height / 2, w = frame.width;
  EXPECT_GT(Lit(frame, w / 4, middle - frame.height / 6, w * 3 / 4, middle), 500) << "the name";
  EXPECT_GT(Lit(frame, w / 3, middle, w * 2 / 3, middle + frame.height / 10), 200) << "the range";
  EXPECT_EQ(card->levelRangeTxt->text(), "Levels 13-24");
}

INSTANTIATE_TEST_SUITE_P(Screens, Drawn,
                         ::testing::Values(Engine::Vector2{540, 960}, Engine::Vector2{960, 540}),
                         [](const auto& info) {
                           return info.param.x > info.param.y ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace Dev::Klondike::UI
