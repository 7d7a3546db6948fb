// The card pictures follow the size the table shows its cards at: taken as soon as no card
// moves when the table first shows, and after a resize only once the window has settled.
#include <gtest/gtest.h>

#include <vector>

#include "CardPictureFit.h"
#include "TableFixture.h"
#include "engine/TweenShortcuts.h"

namespace Dev::Klondike {
namespace {

// Writes down the widths the table asks the pictures for.
class WidthLog : public ICardPictures {
 public:
  std::shared_ptr<const Engine::Sprite> GetCard(const Card&) const override { return nullptr; }
  std::shared_ptr<const Engine::Sprite> cardBackSprite() const override { return nullptr; }
  std::shared_ptr<const Engine::Sprite> cardShadow() const override { return nullptr; }
  void ShowAtWidth(float pixels) override { widths.push_back(pixels); }
  std::vector<float> widths;
};

class CardPictureFitTest : public ::testing::Test, protected Testing::TestTable {
 protected:
  void SetUp() override {
    GameCard::pictures = &log;
    world.SetScreenSize({1080, 1920});
    BuildTable(1);
    fit = table->cardPanel->GetComponent<CardPictureFit>();
    ASSERT_NE(fit, nullptr);
  }
  void TearDown() override { GameCard::pictures = nullptr; }
  void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame) + 1); }

  WidthLog log;
  CardPictureFit* fit = nullptr;
};

TEST_F(CardPictureFitTest, TheFirstSizeIsTakenAtOnceAndALaterOneWhenTheWindowSettles) {
  world.StepFrames(2);
  ASSERT_EQ(log.widths.size(), 1u) << "a table at rest asks at once";
  const float first = log.widths[0];
  EXPECT_EQ(first, fit->ShownWidth());
  EXPECT_NEAR(first, layout.cardSize.x, 1.0f) << "a 1080-wide canvas shows units as pixels";

  // A window dragged narrower in steps: nothing is made again until it stops.
  for (const float width : {900.0f, 700.0f, 540.0f}) {
    world.SetScreenSize({width, 1920 * width / 1080});
    StepSeconds(CardPictureFit::settle_seconds / 3);
    EXPECT_EQ(log.widths.size(), 1u) << "while the window changes, at " << width;
  }
  StepSeconds(CardPictureFit::settle_seconds);
  ASSERT_EQ(log.widths.size(), 2u);
  EXPECT_NEAR(log.widths[1], first / 2, 1.0f) << "half the window, half the card";
  EXPECT_EQ(fit->fittedWidth(), log.widths[1]);

  StepSeconds(2 * CardPictureFit::settle_seconds);
  EXPECT_EQ(log.widths.size(), 2u) << "a settled size is asked for once";
}

TEST_F(CardPictureFitTest, NothingIsMadeWhileACardIsOnItsWay) {
  GameCard& card = *table->gameCards[0];
  Engine::TweenLocalMove(card.rectTransform(), {300, -300, 0}, 0.5f);
  StepSeconds(0.3f);
  EXPECT_TRUE(log.widths.empty()) << "the card still moves";
  SettleTable();
  world.StepFrames(2);
  EXPECT_EQ(log.widths.size(), 1u) << "asked once the card has landed";
}

}  // namespace
}  // namespace Dev::Klondike
