/*
 * Checks the card that announces a newly opened sight: its texts, the timing of its two lines and
 * its closing by itself. NewSight offers the card's bundle, and Open builds the dialog, gives it
 * the sight and steps one frame to set it going. The timeline tests then step to a chosen moment
 * and compare each line's opacity and offset with the phase expected there.
 */
#include "NewSightDialog.h"

#include <gtest/gtest.h>

#include "Sight.h"
#include "TourDialogs.h"

namespace Dev::Klondike::UI {
namespace {

class NewSight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tour.Offer(NewSightDialog::bundle_name));
    // Ids count from 0, so 5 to 9 must read as levels 6 to 10.
    sight.startLevel = 5;
    sight.endLevel = 9;
  }
  NewSightDialog& Open() {
    dialog = NewSightDialog::Build();
    // A fatal assertion cannot be used in a function that returns a value, so a failed build is
    // only reported here.
    EXPECT_NE(dialog, nullptr);
    dialog->SetSight(sight);
    tour.world.StepFrames(1);
    return *dialog;
  }
  // Opacity is read from the CanvasGroup on the line's own object, which must therefore have one.
  static float Alpha(const Engine::RectTransform* rect) {
    return rect->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha;
  }

  Testing::TourDialogs tour;
  Sight sight;
  NewSightDialog* dialog = nullptr;
};

TEST_F(NewSight, NamesTheSightAndItsLevelsAsThePlayerCountsThem) {
  NewSightDialog& card = Open();
  EXPECT_EQ(card.sightNameTxt->text(), "Gull Rock");
  EXPECT_EQ(card.levelRangeTxt->text(), "Levels 6-10");
}

// Where a line of the card stands at a moment.
enum class Line { Waiting, Arriving, Shown, Leaving };

struct Moment {
  float at;  // seconds after the card starts
  Line name, range;
};

class CardTimeline : public NewSight, public ::testing::WithParamInterface<Moment> {
 protected:
  // y is where the line comes from and goes to: 50 above for the name, 50 below the range.
  static void Expect(Line line, const Engine::RectTransform* rect, float from, const char* what) {
    const float alpha = Alpha(rect);
    const float y = rect->anchoredPosition().y;
    // Dividing by from cancels its sign, so one formula serves both lines: 25 with from 50 and -25
    // with from -50 both give 0.5.
    const float travelled = 1.0f - y / from;  // 0 at its start, 1 at the middle
    switch (line) {
      case Line::Waiting:
        EXPECT_FLOAT_EQ(alpha, 0) << what;
        EXPECT_FLOAT_EQ(y, from) << what;
        break;
      case Line::Shown:
        EXPECT_FLOAT_EQ(alpha, 1) << what;
        EXPECT_FLOAT_EQ(y, 0) << what;
        break;
      case Line::Arriving:
      // A line leaves along the way it came, so both phases get the same check, and the moment
      // decides which is meant. The margins of 0.05 rule out a line resting at either end.
      case Line::Leaving:
        EXPECT_GT(alpha, 0.05f) << what;
        EXPECT_LT(alpha, 0.95f) << what;
        EXPECT_GT(travelled, 0.05f) << what;
        EXPECT_LT(travelled, 0.95f) << what;
        break;
    }
  }
};

// The name comes in first, then the range; both hold, then leave apart together.
TEST_P(CardTimeline, FadesTheNameThenTheRangeInHoldsAndFadesBothOut) {
  const Moment m = GetParam();
  NewSightDialog& card = Open();
  tour.world.StepSeconds(m.at);
  Expect(m.name, card.sightNameRtf, NewSightDialog::drift, "name");
  Expect(m.range, card.levelRangeRtf, -NewSightDialog::drift, "range");
  // The colours stay fully white throughout, so the fade must come from the group's alpha and not
  // from the text.
  EXPECT_EQ(card.sightNameTxt->color(), Engine::Color::White());
  EXPECT_EQ(card.levelRangeTxt->color(), Engine::Color::White());
}

// The range line passes through all four phases here. The last moment stays below 2.3 seconds,
// when the card closes and could no longer be read.
INSTANTIATE_TEST_SUITE_P(Moments, CardTimeline,
                         ::testing::Values(Moment{0.2f, Line::Arriving, Line::Waiting},
                                           Moment{0.7f, Line::Shown, Line::Arriving},
                                           Moment{1.5f, Line::Shown, Line::Shown},
                                           Moment{2.1f, Line::Leaving, Line::Leaving}));

TEST_F(NewSight, ClosesItselfAfterTwoPointThreeSeconds) {
  Open();
  tour.world.StepSeconds(2.2f);
  EXPECT_TRUE(tour.IsOpen(NewSightDialog::bundle_name));
  int closed = 0;
  // Added while the card is still open; the dialog pointer is not used again after the step that
  // closes it.
  dialog->AppendAfterClose([&closed] { ++closed; });
  tour.world.StepSeconds(0.2f);
  EXPECT_FALSE(tour.IsOpen(NewSightDialog::bundle_name));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(tour.dialogs.manager->blackOverlayCount, 0) << "the card does not dim the screen";
}

}  // namespace
}  // namespace Dev::Klondike::UI
