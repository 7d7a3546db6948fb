/*
 * Checks the hints a table shows for possible moves: which of several candidates is picked, what
 * the prompt says, and how the hint animates and ends. Handmade records go straight to
 * PlayTipCardTransform, so no move is played on the board. The outcome is read back from the
 * ghosts in cardTips, the glow over the stock and the prompt text. The tests step the world by
 * hand, which lets them look at a chosen moment of the animation.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"

#include <numeric>
#include <string>
#include <vector>

#include "GameCardTip.h"
#include "KlondikeGame.h"
#include "PlayGameScene.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

// In the deal of ids 1..52 in order: column 2 is 2,3; column 3 is 4,5,6; column 5 is
// 11..15; column 6 is 16..21; the stock's top is 29.
CardTransform Record(int id, CardStatus from, CardStatus to, int weight = 0) {
  // The weight stays 0 except in kPlanStep, whose 100 makes it win even over a move to a
  // foundation.
  return CardTransform{id, from, to, weight};
}
// The deal leaves 52 - 28 = 24 cards in the stock, so its top card, 29, sits at index 23.
const Operation kDraw{Record(29, {false, ParentType::Stock, 23}, {true, ParentType::Waste, 0})};
const Operation kRecycle{Record(29, {true, ParentType::Waste, 0}, {false, ParentType::Stock, 0})};
// Card 6 is the third card of its column, index 2, and would land behind the five cards 11..15,
// hence index 5.
const Operation kT3ToT5{Record(6, {true, ParentType::T3, 2}, {true, ParentType::T5, 5})};
const Operation kT6ToF1{Record(21, {true, ParentType::T6, 5}, {true, ParentType::F1, 0})};
const Operation kT2ToF2{Record(3, {true, ParentType::T2, 1}, {true, ParentType::F2, 0})};
// The record starts on F1 although the deal leaves card 52 in the stock: the case is about the
// choice between candidates, not about a position that can be played.
const Operation kPlanStep{Record(52, {true, ParentType::F1, 0}, {true, ParentType::T4, 4}, 100)};

class Hint : public ::testing::Test, protected Testing::TestTable {
 protected:
  // The glow and the prompt start inactive because StockGlows and PromptShown read activeSelf; a
  // true result in a test then comes from the hint.
  void SetUp() override {
    BuildTable(1);

    Engine::GameObject* layer = world.CreateObject("CardTipLayer", canvas);
    layer->rectTransform().SetSizeDelta({1080, 1920});
    Engine::GameObject* glow = world.CreateObject("StockFx", layer);
    glow->AddComponent<Engine::Image>();
    glow->SetActive(false);
    Engine::GameObject* prompt = world.CreateObject("Prompt", canvas);
    prompt->SetActive(false);
    tip = layer->AddComponent<GameCardTip>();
    tip->klondikeGame = &game;
    tip->gameScene = table;
    tip->tipLayer = layer;
    tip->stockFxImg = glow->GetComponent<Engine::Image>();
    tip->cardPromptTxt = prompt->AddComponent<Engine::Text>();
    world.StepFrames(1);
  }
  // The animation status belongs to the GameCard class, not to one table, so it would carry over
  // into the next test.
  void TearDown() override { GameCard::ClearAnimationStatus(); }

  bool PromptShown() const { return tip->cardPromptTxt->gameObject()->activeSelf(); }
  bool StockGlows() const { return tip->stockFxImg->gameObject()->activeSelf(); }

  GameCardTip* tip = nullptr;
};

struct PromptCase {
  const char* name;
  std::vector<Operation> candidates;
  int ghostId;  // 0: no ghost
  std::string prompt;
};

class HintCandidates : public Hint, public ::testing::WithParamInterface<PromptCase> {};

// A ghost and the stock's glow exclude each other, so a ghostId of 0 also demands that the stock
// lights up. The size is asserted first because front() on an empty vector is undefined.
TEST_P(HintCandidates, ShowsOneCandidateWithItsPrompt) {
  const PromptCase& c = GetParam();
  tip->PlayTipCardTransform(0, c.candidates, false);
  EXPECT_TRUE(tip->IsTipping());
  ASSERT_EQ(tip->cardTips.size(), c.ghostId ? 1U : 0U);
  if (c.ghostId) {
    EXPECT_EQ(tip->cardTips.front()->gameCard->card->id, c.ghostId);
  }
  EXPECT_EQ(StockGlows(), c.ghostId == 0);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(tip->cardPromptTxt->text(), c.prompt);
}

// The second number of the prompt counts moves and leaves a draw out: a draw plus one move gives
// 1/1, two moves give 1/2. The names become parts of test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Candidates, HintCandidates,
    ::testing::Values(
        PromptCase{"AMoveBeatsADraw", {kDraw, kT3ToT5}, 6, "Shift 1/1"},
        PromptCase{"ADrawWhenNoCardCanMove", {kDraw, kRecycle}, 29, "Draw"},
        PromptCase{"OnlyARecycleLightsTheStock", {kRecycle}, 0, "Recycle remaining cards"},
        PromptCase{"TheLeftmostColumnToAFoundationFirst", {kT6ToF1, kT2ToF2}, 3, "Shift 1/2"},
        PromptCase{"APlanStepBeatsEveryMove", {kT2ToF2, kPlanStep}, 52, "Shift 1/2"}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(Hint, TheGhostGlidesToTheLandingPlaceWhileTheCardStays) {
  const Engine::Vector3 start = table->GetGameCard(6)->rectTransform().localPosition();
  tip->PlayTipCardTransform(0, {kT3ToT5}, false);
  // The extra 0.02 s is longer than a frame of 1/60 s, so the glide is over while the ghost still
  // stands at its goal.
  world.StepSeconds(TableTimings::tip_move_duration + 0.02f);
  ASSERT_EQ(tip->cardTips.size(), 1U);
  const Engine::Vector3 landed = tip->cardTips.front()->rectTransform().localPosition();
  const Engine::Vector3 want = table->ComputePos(kT3ToT5.front().to);
  EXPECT_NEAR(landed.x, want.x, 0.01f);
  EXPECT_NEAR(landed.y, want.y, 0.01f);
  EXPECT_NEAR(table->GetGameCard(6)->rectTransform().localPosition().y, start.y, 0.01f);
  EXPECT_EQ(game.GetCard(6)->parent, &game.tableaus[2]);
}

TEST_F(Hint, TheStockGlowsTwiceThenTheHintEnds) {
  tip->PlayTipCardTransform(0, {kRecycle}, false);
  int peaks = 0;
  // Counts a peak once even if it lasts several frames: low is cleared above 0.95 and set again
  // only below 0.5. The count must come before low is cleared, or no peak would be seen.
  bool low = true;
  // Four steps of the glow, then the pause before the hint ends.
  const float glowAndPause = 5 * TableTimings::stock_tip_duration;
  for (float t = 0; t < glowAndPause; t += Engine::Clock::defaultFixedStep) {
    world.StepFrames(1);
    const float alpha = tip->stockFxImg->color().a;
    if (StockGlows() && low && alpha > 0.95f) ++peaks;
    if (alpha < 0.5f) low = true;
    if (alpha > 0.95f) low = false;
  }
  EXPECT_EQ(peaks, 2);
  EXPECT_FALSE(StockGlows());
  EXPECT_FALSE(tip->IsTipping());
  EXPECT_FALSE(PromptShown());
}

TEST_F(Hint, AnAutomaticHintFlashesInPlaceWithoutAPrompt) {
  const Engine::Vector3 start = table->GetGameCard(6)->rectTransform().localPosition();
  // The last argument marks the hint as automatic: the ghost then keeps the height of card 6
  // instead of travelling to column 5.
  tip->PlayTipCardTransform(0, {kT3ToT5}, true);
  world.StepSeconds(2 * TableTimings::tip_flash_step);
  ASSERT_EQ(tip->cardTips.size(), 1U);
  EXPECT_NEAR(tip->cardTips.front()->rectTransform().localPosition().y, start.y, 0.01f);
  EXPECT_FALSE(PromptShown());
}

TEST_F(Hint, StoppingTakesEverythingAwayAtOnce) {
  tip->PlayTipCardTransform(0, {kT3ToT5}, false);
  world.StepFrames(5);
  tip->StopPlayTipCardTransform();
  EXPECT_TRUE(tip->cardTips.empty());
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(tip->IsTipping());
  // The pending end of the glide does not bring anything back.
  world.StepSeconds(TableTimings::tip_move_duration + TableTimings::stock_tip_duration);
  EXPECT_FALSE(PromptShown());
  // Ghosts are children of tipLayer, so the count shows that the ghost object itself is gone and
  // not merely dropped from cardTips. The prompt hangs under the canvas and is not counted.
  EXPECT_EQ(tip->tipLayer->childCount(), 1U);  // only the stock's glow is left
}

// Placeholders count from 0 and may repeat or change order. One without a value, such as {2} for
// two values, stays as it is, and so does a brace that is never closed.
TEST(HintTexts, RanksAndPlaceholders) {
  EXPECT_EQ(GameCardTip::ToRankStr(1), "A");
  EXPECT_EQ(GameCardTip::ToRankStr(10), "10");
  EXPECT_EQ(GameCardTip::ToRankStr(13), "K");
  EXPECT_EQ(GameCardTip::FormatPrompt("Shift {0}/{1}", {2, 5}), "Shift 2/5");
  EXPECT_EQ(GameCardTip::FormatPrompt("{1} de {0} {1}", {2, 5}), "5 de 2 5");
  EXPECT_EQ(GameCardTip::FormatPrompt("Shift {2}/{", {2, 5}), "Shift {2}/{");
}

}  // namespace
}  // namespace Dev::Klondike
