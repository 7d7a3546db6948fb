/*
 * Drives the play screen's tools by taps and direct calls, and checks that the board, the table of
 * card views, the player's counts and the dialogs agree afterwards. The game model changes at once
 * while the views follow in timed animations, so the tests step the world and look both during and
 * after a movement. One base fixture builds the screen; the derived ones replace the deal or add
 * dialogs, an ad client or an analytics sink. GameData, the ad strategy and the card animation
 * status are shared between tests, so fixtures set or clear what they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "AdStrategy.h"
#include "DialogBundles.h"
#include "GameData.h"
#include "GameEvents.h"
#include "GameFailedDialog.h"
#include "GameStatistic.h"
#include "KlondikeGame.h"
#include "MemoryPreferenceStore.h"
#include "Pcg32.h"
#include "PlayLayout.h"
#include "PlayScene.h"
#include "RewardVideoDialog.h"
#include "ServiceFakes.h"
#include "ToolBarEntry.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

constexpr int kClubs = 0;

// The aces lie on the tops of columns 2 to 5, each on face-down cards.
std::vector<int> AcesOnFaceDownCards() {
  // The 48 other ids in rising order. An ace is an id with remainder 1 by 13: 1, 14, 27 and 40.
  std::vector<int> rest;
  for (int id = 1; id <= 52; ++id) {
    if (id % 13 != 1) rest.push_back(id);
  }
  std::vector<int> board;
  // Pairs of deal position and ace id. Column n ends at position n(n + 1) / 2 - 1, so columns 2 to
  // 5 end at 2, 5, 9 and 14.
  const std::vector<std::pair<std::size_t, int>> aces{{2, 1}, {5, 14}, {9, 27}, {14, 40}};
  std::size_t next = 0;
  for (std::size_t at = 0; at < 52; ++at) {
    const auto ace =
        std::find_if(aces.begin(), aces.end(), [at](const auto& a) { return a.first == at; });
    board.push_back(ace != aces.end() ? ace->second : rest[next++]);
  }
  return board;
}

// Plays the screen as the app does: a canvas, the screen stretched over it, a deal shown
// without its animation, and the player's counts in a memory store.
class PlayScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The animation status is static, so one left over from an earlier test would otherwise still
    // count here.
    GameCard::ClearAnimationStatus();
    GameData& data = GameData::Instance();
    data.SetCoinCount(0);
    // Each tool starts with ten uses and the player with no coins, so a charge shows as 9 and
    // cannot be hidden by a payment in coins.
    for (auto set : {&GameData::SetMagicCount, &GameData::SetShuffleCount, &GameData::SetHintCount,
                     &GameData::SetUndoCount}) {
      (data.*set)(10);
    }
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* screen = world.CreateObject("PlayScene", canvas);
    screen->rectTransform().SetAnchorMin({0, 0});
    screen->rectTransform().SetAnchorMax({1, 1});
    screen->rectTransform().SetOffsetMin({0, 0});
    screen->rectTransform().SetOffsetMax({0, 0});
    world.StepFrames(1);
    play = screen->AddComponent<PlayScene>();
    // The scene needs its game, random source and sound hook, and the game its board, before the
    // content is built and displayed below.
    play->klondikeGame = &game;
    play->random = &random;
    play->playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    game.draw = 1;
    Deal();
    play->BuildContent(Testing::LoadPlayLayout(world, *screen), true, false);
    play->DisplayGame();
    world.StepFrames(1);
  }
  void TearDown() override { GameCard::ClearAnimationStatus(); }
  // Called from SetUp and not from a constructor, so a derived fixture's own deal is the one that
  // runs.
  virtual void Deal() {
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
  }

  // Goes through the event system like a finger, so a button that is covered or switched off does
  // not answer. The frame that follows is part of the elapsed time in the tests.
  void Press(Engine::Button* button) {
    world.eventSystem().TapCenterOf(*button->gameObject());
    world.StepFrames(1);
  }
  // The id must have a view on the table, as the pointer is used without a check.
  GameCard& Of(int id) { return *play->playGameScene->GetGameCard(id); }
  Engine::Vector3 At(int id) { return Of(id).rectTransform().localPosition(); }
  // Compares every view with the place computed from its card in the model, so a card that moved
  // on the board but not on the table is found.
  void ExpectEveryCardInPlace() {
    for (const GameCard* card : play->playGameScene->gameCards) {
      const Engine::Vector3 want = play->playGameScene->ComputePos(*card->card);
      EXPECT_NEAR(card->rectTransform().localPosition().x, want.x, 0.5f) << card->card->id;
      EXPECT_NEAR(card->rectTransform().localPosition().y, want.y, 0.5f) << card->card->id;
    }
  }
  // Counts the objects in the tip layer by name and not the entries of cardTips, so a ghost
  // dropped from the list but still on screen is noticed.
  int GhostObjects() const {
    int ghosts = 0;
    const Engine::GameObject& layer = *play->cardTip->tipLayer;
    for (std::size_t i = 0; i < layer.childCount(); ++i)
      ghosts += layer.GetChild(i)->name() == "CardTip";
    return ghosts;
  }

  // Declared before the world, so the store is still there while the screen is torn down.
  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  KlondikeGame game;
  Pcg32 random{5};
  PlayScene* play = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(PlayScreen, AHintGlidesAGhostWithItsPromptAndADragRemovesBothAtOnce) {
  Press(play->hintBtn);
  ASSERT_TRUE(play->cardTip->IsTipping());
  ASSERT_FALSE(play->cardTip->cardTips.empty());
  EXPECT_TRUE(play->cardTip->promptGroup->gameObject()->activeSelf());
  EXPECT_EQ(GameData::Instance().HintCount(), 9);
  EXPECT_EQ(game.hintCount, 1);
  world.StepFrames(10);  // mid-glide

  // Column 7's top card, picked up and moved past the drag threshold.
  GameCard& card = Of(game.TableauTop(6)->id);
  const Engine::Rect rect = card.rectTransform().worldRect();
  // The card is grabbed at its centre and moved 40 left and 60 down, about 72 units.
  const Engine::Vector2 grab{rect.x + rect.width / 2, rect.y + rect.height / 2};
  world.eventSystem().PointerDown(0, grab);
  world.eventSystem().PointerMove(0, {grab.x - 40, grab.y - 60});
  world.StepFrames(1);
  EXPECT_FALSE(play->cardTip->IsTipping());
  EXPECT_TRUE(play->cardTip->cardTips.empty());
  EXPECT_FALSE(play->cardTip->promptGroup->gameObject()->activeSelf());
  // The list is empty at once, but the ghost's object is looked for only after one more frame.
  world.StepFrames(1);
  EXPECT_EQ(GhostObjects(), 0);
  world.eventSystem().PointerUp(0, {grab.x - 40, grab.y - 60});
  // Thirty more frames show that the interrupted glide does not bring a ghost back.
  world.StepFrames(30);
  EXPECT_EQ(GhostObjects(), 0);
}

TEST_F(PlayScreen, AHintEndsByItselfShortlyAfterTheGhostLands) {
  Press(play->hintBtn);
  // Looks just before the glide ends, when the ghost must still exist, then just after the short
  // stay that follows the landing.
  world.StepSeconds(TableTimings::tip_move_duration - 0.05f);
  EXPECT_EQ(GhostObjects(), 1);
  world.StepSeconds(0.05f + TableTimings::stock_tip_duration + 0.05f);
  EXPECT_FALSE(play->cardTip->IsTipping());
  EXPECT_EQ(GhostObjects(), 0);
  EXPECT_TRUE(game.opHistory.empty());  // a hint never moves a card
}

// One row of the price table: what the player holds before the press, and what must be left after
// it. The name becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ChargeCase {
  const char* name;
  InsufficientCoinType tool;
  int count;
  int coins;
  bool withHistory;  // an undo needs an operation to take back
  bool runs;
  int countAfter;
  int coinsAfter;
};

// Where each tool keeps its button, the player's count of it and the deal's count of uses.
struct ToolPlaces {
  Engine::Button* PlayScene::*button;
  int (GameData::*count)() const;
  void (GameData::*setCount)(int);
  int KlondikeGame::*uses;
};

// Undo is the default branch, so a tool type without a case of its own would be tested as an undo.
ToolPlaces PlacesOf(InsufficientCoinType tool) {
  switch (tool) {
    case InsufficientCoinType::Magic:
      return {&PlayScene::magicBtn, &GameData::MagicCount, &GameData::SetMagicCount,
              &KlondikeGame::useMagicCount};
    case InsufficientCoinType::Hint:
      return {&PlayScene::hintBtn, &GameData::HintCount, &GameData::SetHintCount,
              &KlondikeGame::hintCount};
    default:
      return {&PlayScene::undoBtn, &GameData::UndoCount, &GameData::SetUndoCount,
              &KlondikeGame::undoCount};
  }
}

// Keeps the names of the analytics events the screen sends.
struct EventNames final : Zara::Dev::IAnalyticsSink {
  void LogEvent(const std::string& name, const Zara::Dev::EventParams&) override {
    names.push_back(name);
  }
  void TrackAttribution(const std::string&) override {}
  std::vector<std::string> names;
};

class ToolCharge : public PlayScreen, public ::testing::WithParamInterface<ChargeCase> {
 protected:
  // The sink is a static pointer, set before SetUp runs and cleared in the destructor's body. The
  // events member is destroyed after that body, so the pointer does not outlive it.
  ToolCharge() { GameStatistic::sink = &events; }
  ~ToolCharge() override { GameStatistic::sink = nullptr; }
  void Deal() override { game.NewGame(AcesOnFaceDownCards()); }
  EventNames events;
};

// A tool is paid with its count while one is left, else with coins, else not at all; a
// tool that does nothing is not paid for.
TEST_P(ToolCharge, PaysWithTheCountThenCoinsOrRunsNot) {
  const ChargeCase& c = GetParam();
  const ToolPlaces tool = PlacesOf(c.tool);
  if (c.withHistory) {
    // A draw from the stock puts one operation into the history, which an undo can then take back.
    world.eventSystem().TapCenterOf(*Of(game.StockTop()->id).gameObject());
    world.StepSeconds(0.5f);
  }
  GameData& data = GameData::Instance();
  // Set after the draw, so the balance and the count are exactly those of the row when the button
  // is pressed.
  data.SetCoinCount(c.coins);
  (data.*tool.setCount)(c.count);
  Press(play->*tool.button);
  // Long enough for the wand's swing, the slowest of the three tools here.
  world.StepSeconds(1.5f);
  EXPECT_EQ(game.*tool.uses, c.runs ? 1 : 0);
  EXPECT_EQ((data.*tool.count)(), c.countAfter);
  EXPECT_EQ(data.CoinCount(), c.coinsAfter);
  const auto used = std::count(events.names.begin(), events.names.end(), "tool_used");
  // The analytics event follows the same rule as the charge: one for a tool that ran, none for one
  // that did not.
  EXPECT_EQ(used, c.runs ? 1 : 0);
}

// Each price is tried at its exact amount and at one coin less: 100 and 99 for a hint, 200 and 199
// for the wand, 50 and 49 for an undo. The rows with a count left show that the count goes first
// and the coins stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Prices, ToolCharge,
    ::testing::Values(
        ChargeCase{"HintFromCount", InsufficientCoinType::Hint, 1, 500, false, true, 0, 500},
        ChargeCase{"HintForExactly100", InsufficientCoinType::Hint, 0, 100, false, true, 0, 0},
        ChargeCase{"HintShortOfCoins", InsufficientCoinType::Hint, 0, 99, false, false, 0, 99},
        ChargeCase{"WandFromCount", InsufficientCoinType::Magic, 2, 0, false, true, 1, 0},
        ChargeCase{"WandForExactly200", InsufficientCoinType::Magic, 0, 200, false, true, 0, 0},
        ChargeCase{"WandShortOfCoins", InsufficientCoinType::Magic, 0, 199, false, false, 0, 199},
        ChargeCase{"UndoFromCount", InsufficientCoinType::Undo, 1, 300, true, true, 0, 300},
        ChargeCase{"UndoForExactly50", InsufficientCoinType::Undo, 0, 50, true, true, 0, 0},
        ChargeCase{"UndoShortOfCoins", InsufficientCoinType::Undo, 0, 49, true, false, 0, 49},
        ChargeCase{"UndoWithNothingToTakeBack", InsufficientCoinType::Undo, 0, 50, false, false, 0,
                   50}),
    [](const ::testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

// Short of coins for a tool: the rewarded-video dialog of that shortage when a video is
// ready at the ad client, else nothing at all.
class Shortage : public PlayScreen, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    ASSERT_TRUE(dialogs.Offer(UI::RewardVideoDialog::bundle_name,
                              Testing::LayoutText("rewardvideodialog.layout.json")));
    ads.rewardedLoaded = GetParam();
    AdStrategy::Instance().SetConfigClient(&ads);
    // The undo is among the tools tried, and without history it would have nothing to do, so the
    // shortage would not be reached.
    world.eventSystem().TapCenterOf(*Of(game.StockTop()->id).gameObject());
    world.StepSeconds(0.5f);  // something to take back
  }
  void TearDown() override {
    // The strategy is a shared instance and the fake client belongs to this fixture, so the
    // pointer is taken back before the fixture goes.
    AdStrategy::Instance().SetConfigClient(nullptr);
    PlayScreen::TearDown();
  }

  Testing::DialogBundles dialogs{world};
  ServicesTest::FakeAdClient ads;
};

TEST_P(Shortage, OffersTheVideoOnlyWhenOneIsReady) {
  const bool videoReady = GetParam();
  GameData& data = GameData::Instance();
  for (const ToolBarEntry& entry : ToolBarEntries()) {
    SCOPED_TRACE(entry.name);
    (data.*entry.setCount)(0);
    // With no uses left and one coin under the price, the tool cannot be paid either way.
    data.SetCoinCount(entry.price - 1);
    Press(play->*entry.button);
    world.StepSeconds(0.5f);
    auto* offer = dialogs.manager->dialogList.empty()
                      ? nullptr
                      : dynamic_cast<UI::RewardVideoDialog*>(dialogs.manager->dialogList.back());
    // An assertion and not an expectation, because the lines below use the dialog and the next
    // tool needs a clean start.
    ASSERT_EQ(offer != nullptr, videoReady);
    EXPECT_EQ(data.CoinCount(), entry.price - 1);
    if (!offer) continue;
    EXPECT_EQ(offer->insufficientCoinType, entry.type);
    // The dialog is removed and its layout offered again, so the next tool meets the same
    // conditions as the first.
    offer->DestroyDialog();
    world.StepFrames(2);
    ASSERT_TRUE(dialogs.Offer(UI::RewardVideoDialog::bundle_name,
                              Testing::LayoutText("rewardvideodialog.layout.json")));
  }
}

INSTANTIATE_TEST_SUITE_P(Video, Shortage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Ready" : "NotReady";
                         });

// Nothing left to move: every column ends in a black card from 2 to 8 over face-down
// cards, stock and waste are empty. A hint opens the no-move dialog instead.
class NoMove : public PlayScreen {
 protected:
  void SetUp() override {
    // The base SetUp already deals this fixture's board and shows it; the dialog's layout is then
    // ready before the first hint.
    PlayScreen::SetUp();
    ASSERT_TRUE(dialogs.Offer(UI::GameFailedDialog::bundle_name,
                              Testing::LayoutText("gamefaileddialog.layout.json")));
  }
  void Deal() override {
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
    std::size_t column = 0;
    // The 44 cards go round the seven columns, so the first two get seven each and the others six.
    for (int id = 9; id <= 52; ++id) {  // face down, spread over the columns
      Card* card = game.GetCard(id);
      card->faceUp = false;
      card->MoveTo(game.tableaus[column++ % 7]);
    }
    // The ace goes on column 1 just before the 2 of the same suit covers it, so it is face down
    // directly beneath the top card.
    Card* ace = game.GetCard(1);
    ace->faceUp = false;
    ace->MoveTo(game.tableaus[0]);
    // Ids 2 to 8 are one suit, one card on each column. Being the same colour they cannot be laid
    // on each other, and without the ace none can go to a foundation.
    for (int id = 2; id <= 8; ++id) {
      Card* card = game.GetCard(id);
      card->faceUp = true;
      card->MoveTo(game.tableaus[static_cast<std::size_t>(id - 2)]);
    }
  }
  // Gives null both when no dialog opened and when the last one is of another kind, so callers
  // must check before using it.
  UI::GameFailedDialog* Opened() {
    Press(play->hintBtn);
    world.StepSeconds(0.5f);
    if (dialogs.manager->dialogList.empty()) return nullptr;
    return dynamic_cast<UI::GameFailedDialog*>(dialogs.manager->dialogList.back());
  }
  Testing::DialogBundles dialogs{world};
};

TEST_F(NoMove, AHintOpensTheDialogAndChargesNothing) {
  ASSERT_TRUE(game.IsNoMove());
  UI::GameFailedDialog* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  // The hint opened the dialog instead of showing a move, so all ten hints remain and the deal
  // counts no use.
  EXPECT_EQ(GameData::Instance().HintCount(), 10);
  EXPECT_EQ(game.hintCount, 0);
}

// The dialog's wand closes it and fetches the ace from under its column.
TEST_F(NoMove, TheWandButtonClosesTheDialogAndTheWandTakesTheAceHome) {
  UI::GameFailedDialog* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  dialog->magicBtn->onClick.Invoke();
  // Covers the dialog's closing, the wand's swing and the card's flight, which follow one another.
  world.StepSeconds(3.0f);
  EXPECT_TRUE(dialogs.manager->DialogNames().empty());
  EXPECT_EQ(GameData::Instance().MagicCount(), 9);
  EXPECT_EQ(game.useMagicCount, 1);
  EXPECT_EQ(game.IndexInFoundation(*game.GetCard(1)).first, 0);
}

// The dialog's replay closes it, deals the board again and counts a game.
TEST_F(NoMove, TheReplayButtonClosesTheDialogAndDealsAgain) {
  UI::GameFailedDialog* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  // Read after the dialog is open, so only the replay can account for the one extra game.
  const int games = GameData::Instance().GameCount();
  dialog->replayBtn->onClick.Invoke();
  world.StepSeconds(3.0f);
  EXPECT_TRUE(dialogs.manager->DialogNames().empty());
  EXPECT_EQ(GameData::Instance().GameCount(), games + 1);
  EXPECT_FALSE(game.IsNoMove()) << "the board is dealt again";
}

class Wand : public PlayScreen {
 protected:
  // With every ace under a face-down card's reach on columns 2 to 5, the wand has a card to fetch
  // and a card below it to turn.
  void Deal() override { game.NewGame(AcesOnFaceDownCards()); }
};

TEST_F(Wand, TheCardWaitsForTheSwingThenFliesHomeAndTheCardBelowTurns) {
  // Asks for the wand's choice before the press, because afterwards the board has changed and
  // would name another card.
  Card* ace = game.CouldMagicWandCard();
  ASSERT_NE(ace, nullptr);
  Card* below = ace->CardBelow();
  ASSERT_TRUE(below && !below->faceUp);
  const Engine::Vector3 start = At(ace->id);
  Press(play->magicBtn);
  EXPECT_TRUE(play->usingMagic);
  EXPECT_TRUE(ace->IsInFoundation());  // the board took it at once
  EXPECT_TRUE(play->eatRaycaster->IsEating());
  // Half the swing is still to come here, so the ace's view must not have left its column,
  // although the model already has it on the foundation.
  world.StepSeconds(TableTimings::wand_swing_duration / 2);
  EXPECT_NEAR(At(ace->id).y, start.y, 0.01f);  // the view waits for the swing
  world.StepSeconds(TableTimings::wand_swing_duration / 2 + 0.1f);
  EXPECT_FALSE(play->usingMagic);
  EXPECT_FALSE(play->eatRaycaster->IsEating());
  // The flight and the turning of the card below run on after the swing has ended and touches are
  // let through again.
  world.StepSeconds(0.5f);
  EXPECT_TRUE(below->faceUp);
  ExpectEveryCardInPlace();
  ASSERT_EQ(game.opHistory.size(), 1U);
  EXPECT_EQ(game.opHistory.back().size(), 2U);  // the turn, then the move
  EXPECT_EQ(game.useMagicCount, 1);
  EXPECT_EQ(GameData::Instance().MagicCount(), 9);
  const int foundation = game.IndexInFoundation(*ace).first;
  // A running time above zero means that the effect was started at the foundation that took the
  // ace.
  EXPECT_GT(play->gameVFX->particleSysTimeArray[static_cast<std::size_t>(foundation)], 0.0f);
  EXPECT_EQ(play->gameVFX->WandsInUse(), 0);
}

// The keys reach the tools without touches; during the swing the board is already ahead
// of the table, so nothing else may start.
TEST_F(Wand, NoOtherToolStartsDuringTheSwing) {
  world.eventSystem().TapCenterOf(*Of(game.StockTop()->id).gameObject());
  world.StepSeconds(0.5f);
  Press(play->magicBtn);
  // The handlers are called directly, because a tap would be stopped by the raycaster that eats
  // touches and would not test the guard in the handlers.
  play->OnUseMagicWand();
  play->OnUndoBtn();
  play->OnHintBtn();
  world.StepSeconds(1.5f);
  EXPECT_EQ(game.useMagicCount, 1);
  EXPECT_EQ(GameData::Instance().MagicCount(), 9);
  EXPECT_EQ(GameData::Instance().UndoCount(), 10);
  EXPECT_EQ(game.hintCount, 0);
  // The draw and the wand's move; an undo that slipped through would have removed one.
  EXPECT_EQ(game.opHistory.size(), 2U);
  ExpectEveryCardInPlace();
}

TEST_F(PlayScreen, AShuffleFromTheToolExchangesFaceDownCardsAndIgnoresToolsMeanwhile) {
  world.eventSystem().TapCenterOf(
      *Of(game.StockTop()->id).gameObject());  // a draw, so there is history
  world.StepSeconds(0.5f);
  ASSERT_EQ(game.opHistory.size(), 1U);
  // Ids are kept in pile order, so an exchange shows even though the same cards stay on the board.
  std::vector<int> before;
  for (const Card* card : game.AllFaceDownCards()) before.push_back(card->id);

  Press(play->shuffleBtn);
  EXPECT_TRUE(play->ignoreBottomBtns);
  // A shuffle clears the history, which is why the undo button must be off straight away.
  EXPECT_TRUE(game.opHistory.empty());
  EXPECT_FALSE(play->undoBtn->interactable());
  EXPECT_EQ(GameData::Instance().ShuffleCount(), 9);
  EXPECT_EQ(game.shuffleCount, 1);
  // Both presses fall inside the shuffle and must cost nothing, so the counts stay at 10 and 9.
  Press(play->hintBtn);
  Press(play->shuffleBtn);
  EXPECT_EQ(GameData::Instance().HintCount(), 10);
  EXPECT_EQ(GameData::Instance().ShuffleCount(), 9);

  // The cards move twice with the shuffle between the two moves; the extra 0.2 seconds lets the
  // last frame settle.
  world.StepSeconds(2 * TableTimings::move_duration + TableTimings::shuffle_duration + 0.2f);
  EXPECT_FALSE(play->ignoreBottomBtns);
  EXPECT_TRUE(game.waste.Empty());
  std::vector<int> after;
  for (const Card* card : game.AllFaceDownCards()) after.push_back(card->id);
  EXPECT_NE(before, after);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before.size() + 1, after.size());  // the drawn card went back too
  ExpectEveryCardInPlace();
}

TEST_F(PlayScreen, AShuffleWithNothingFaceDownChargesNothing) {
  // Only the columns are turned up and the stock is left alone, so cards in the stock must not be
  // enough to start or charge a shuffle.
  for (Pile& column : game.tableaus) {
    for (Card* card : column) card->faceUp = true;
  }
  Press(play->shuffleBtn);
  EXPECT_FALSE(play->ignoreBottomBtns);
  EXPECT_EQ(GameData::Instance().ShuffleCount(), 10);
}

TEST_F(PlayScreen, SwitchingHandsMovesThePilesAndWhatSitsOverThem) {
  const Engine::Vector3 stock = At(game.StockTop()->id);
  // A stock at x = 0 would equal its own mirror image, and the comparison below would prove
  // nothing.
  ASSERT_GT(stock.x, 0);
  // The setting is stored before the event goes out, so a handler that reads it finds the new
  // hand.
  GameData::Instance().SetLeftHand(true);
  Zara::Dev::Framework::EventBusEx::Instance().Dispatch(Zara::Dev::Framework::LeftHandEvt{});
  EXPECT_NEAR(At(game.StockTop()->id).x, -stock.x, 0.01f);
  EXPECT_NEAR(play->cardTip->stockFxImg->rectTransform().localPosition().x, -stock.x, 0.01f);
  EXPECT_NEAR(play->gameVFX->foundationsPs[0]->rectTransform().localPosition().x,
              play->layoutResolve.GetFoundationPos(0).x, 0.01f);
  EXPECT_LT(play->autoCompleteBtn->rectTransform().position().x, play->gameUI->opBar->position().x);
  // The shared data outlives this test and SetUp does not reset the hand, so it is put back here.
  GameData::Instance().SetLeftHand(false);
}

TEST_F(PlayScreen, TheStockGlowTakesItsColourAndReachFromTheLayout) {
  Engine::GameObject* screen = play->gameObject();
  // The laid-out object serves as a pattern: its size is the margin added to a card's size and its
  // colour is copied, while the glow on screen is another image.
  Engine::GameObject* laidOut = UI::FindDescendant(*screen, "stockGlow");
  ASSERT_NE(laidOut, nullptr);
  const Engine::Vector2 margin = laidOut->rectTransform().sizeDelta();
  ASSERT_GT(margin.x, 0);
  const Engine::Image* glow = play->cardTip->stockFxImg;
  EXPECT_EQ(glow->rectTransform().sizeDelta(), play->layoutResolve.cardSize + margin);
  EXPECT_EQ(glow->color(), laidOut->GetComponent<Engine::Image>()->color())
      << "without its picture the glow is a plain shape of the layout's colour";
  EXPECT_FALSE(laidOut->activeInHierarchy()) << "the layout's decoration is never drawn itself";
}

// Four suits in columns 1 to 4, king at the bottom, all face up; the two top diamonds
// wait in the stock (the queen on top) so that the completion also draws.
class AutoFinish : public PlayScreen {
 protected:
  void Deal() override {
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
    for (Card* card : game.allCards) card->faceUp = true;
    for (int suit = 0; suit < 4; ++suit) {
      // Dealt from king to ace, so each column ends with its ace on top and can be taken home in
      // order. All 52 cards are moved, which leaves columns 5 to 7 empty.
      for (int rank = 13; rank >= 1; --rank) {
        Card* card = game.GetCard(rank + suit * 13);
        // Ids 52 and 51 go to the stock. The king is placed first, so the queen lies on top and is
        // drawn first, as the foundation needs it.
        const bool inStock = suit == 3 && rank >= 12;
        card->faceUp = !inStock;
        card->MoveTo(inStock ? game.stock : game.tableaus[static_cast<std::size_t>(suit)]);
      }
    }
  }
};

TEST_F(AutoFinish, TheButtonShowsAndTheCompletionWinsWithEveryCardAtHome) {
  ASSERT_TRUE(game.CouldAutoComplete());
  ASSERT_TRUE(play->autoCompleteBtn->gameObject()->activeSelf());
  Press(play->autoCompleteBtn);
  EXPECT_TRUE(play->IsAutoCompleting());
  EXPECT_FALSE(play->autoCompleteBtn->gameObject()->activeSelf());
  EXPECT_TRUE(play->eatRaycaster->IsEating());
  // Two looks at the same run: after 2 seconds it must still be busy, and after about 10 it must
  // be over, with touches free again.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(play->IsAutoCompleting());
  EXPECT_FALSE(game.IsAllCollectToFoundation());
  world.StepSeconds(8.0f);
  EXPECT_FALSE(play->IsAutoCompleting());
  EXPECT_TRUE(game.IsAllCollectToFoundation());
  EXPECT_TRUE(game.complete);
  EXPECT_FALSE(play->eatRaycaster->IsEating());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "win"), sounds.end());
  ExpectEveryCardInPlace();
  // The first suit's king, id 13, ends on the first foundation.
  EXPECT_EQ(game.foundations[0].Top()->id, 13 + kClubs * 13);
}

// The ace of clubs lies under its king: every other card goes home, the clubs cannot.
class AutoStuck : public AutoFinish {
 protected:
  void Deal() override {
    AutoFinish::Deal();
    // Index 0 is the bottom of the column, so the ace lies beneath the other twelve cards and none
    // of them can go home before it.
    game.GetCard(1)->MoveTo(game.tableaus[0], 0);
  }
};

TEST_F(AutoStuck, ABoardThatCannotBeFinishedIsHandedBackToThePlayer) {
  // The button's condition holds for this board as well, so the run itself must notice that it can
  // get no further.
  ASSERT_TRUE(game.CouldAutoComplete());
  Press(play->autoCompleteBtn);
  world.StepSeconds(8.0f);
  EXPECT_FALSE(play->IsAutoCompleting());
  EXPECT_FALSE(game.complete);
  EXPECT_EQ(game.tableaus[0].Count(), 13);
  int home = 0;
  for (const Pile& foundation : game.foundations) home += foundation.Count();
  // Three full suits of 13; the 13 clubs stay in their column.
  EXPECT_EQ(home, 39);
  EXPECT_FALSE(play->eatRaycaster->IsEating());
  // The king of clubs must take touches again, or the player could not go on by hand.
  EXPECT_TRUE(Of(13).cardImg->raycastTarget());
  ExpectEveryCardInPlace();
}

// The stock's last card is drawn and the empty stock's place tapped while that card may
// still be on its way to the waste: whatever the frame, undo and the wand answer afterwards.
class LastDrawThenRecycle : public PlayScreen, public ::testing::WithParamInterface<int> {
 protected:
  void Deal() override { game.NewGame(AcesOnFaceDownCards()); }
};

TEST_P(LastDrawThenRecycle, UndoAndTheWandStillAnswer) {
  while (game.stock.Count() > 1) game.PushCardTransforms(game.Draw());
  // The loop above draws in the model alone, down to one card; this brings the table in line
  // before the taps that matter.
  play->playGameScene->UpdateCardsLayout(game);
  world.eventSystem().TapCenterOf(*Of(game.StockTop()->id).gameObject());
  // The number of frames decides how far the last card has flown when the empty stock is tapped.
  world.StepFrames(GetParam());
  world.eventSystem().TapCenterOf(*play->playGameScene->stockRtf->gameObject());
  world.StepSeconds(2 * TableTimings::flip_duration);  // the draw's flight, then the recycle's
  // Read after the recycle has had time to finish, so the undo must take back exactly one
  // operation from whatever was recorded.
  const std::size_t history = game.opHistory.size();
  Press(play->undoBtn);
  world.StepSeconds(TableTimings::flip_duration);
  EXPECT_EQ(game.opHistory.size(), history - 1);
  // The wand comes last because it would fail to start if the interrupted draw had left an
  // animation marked as running.
  Press(play->magicBtn);
  world.StepSeconds(TableTimings::wand_swing_duration + TableTimings::move_duration +
                    TableTimings::face_up_duration);
  EXPECT_EQ(game.useMagicCount, 1);
  ExpectEveryCardInPlace();
}

// The range leaves out its end, so the second tap comes 1 to 10 frames after the first.
INSTANTIATE_TEST_SUITE_P(FramesLater, LastDrawThenRecycle, ::testing::Range(1, 11));

}  // namespace
}  // namespace Dev::Klondike
