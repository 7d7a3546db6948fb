// The context's start-up: the placeholder deal of a first start, the experiment group and
// the level text it chooses, the damaged saved game kept for recovery, the saved deal and
// statistics restored, the bundles opened through the manifest.
#include <nlohmann/json.hpp>

#include "AppFixture.h"
#include "GameData.h"
#include "LevelManager.h"

namespace Dev::Klondike::Testing {
namespace {

using StartupTest = AppFixture;

// Adds up the stock, the waste, the tableaus and the foundations, so 52 means a full deck wherever
// the cards lie. It counts places and does not look for duplicates.
int CardsOnTheBoard(const KlondikeGame& game) {
  int count = game.stock.Count() + game.waste.Count();
  for (const Pile& column : game.tableaus) count += column.Count();
  for (const Pile& foundation : game.foundations) count += foundation.Count();
  return count;
}

TEST_F(StartupTest, FirstStartDealsAPlaceholderThatStillReadsAsEmpty) {
  const KlondikeGame& game = *StartContext().klondikeGame;
  EXPECT_EQ(CardsOnTheBoard(game), 52);
  EXPECT_EQ(game.draw, -1);
  // IsEmpty holds here although all 52 cards are on the board, so a card count cannot tell a
  // placeholder from a real deal.
  EXPECT_TRUE(game.IsEmpty());
  EXPECT_EQ(game.level, nullptr);
  EXPECT_EQ(GameData::Instance().LaunchCount(), 1);
  EXPECT_EQ(GameData::Instance().InstalledVersionCode(), 100);
}

struct ExperimentCase {
  int installedVersionCode;
  bool drawn;  // a group C or D was drawn and logged; otherwise None
};

class ExperimentTest : public AppFixture, public ::testing::WithParamInterface<ExperimentCase> {};

TEST_P(ExperimentTest, GroupIsDrawnOnlyFromTheFirstVersionThatRunsIt) {
  // The version has to be in place before StartContext, because the group is decided during the
  // start.
  GameContext::setup.versionCode = GetParam().installedVersionCode;
  StartContext();
  const DifficultyExperimentEnum group = GameData::Instance().DifficultyExperimentType();
  if (GetParam().drawn) {
    // Either group will do, as the draw may fall on C or D; the log is then held to the one that
    // was stored.
    EXPECT_TRUE(group == DifficultyExperimentEnum::C || group == DifficultyExperimentEnum::D);
    ASSERT_EQ(services.experiments.size(), 1u);
    EXPECT_EQ(services.experiments[0], group);
  } else {
    EXPECT_EQ(group, DifficultyExperimentEnum::None);
    EXPECT_TRUE(services.experiments.empty());
  }
}

// 10299 and 10300 sit on either side of the first version that draws a group; 100 lies far below
// it.
INSTANTIATE_TEST_SUITE_P(VersionCodes, ExperimentTest,
                         ::testing::Values(ExperimentCase{10299, false},
                                           ExperimentCase{10300, true},
                                           ExperimentCase{100, false}));

// The first levels of the shipped level text, as a level text of their own.
std::string FirstLevels(std::size_t count) {
  // Parses the shipped text and dumps the first count entries as a new array. A count beyond the
  // end gives every level there is instead of failing.
  const auto all = nlohmann::json::parse(AppFixture::AssetText("levels/level_info.json"));
  nlohmann::json some = nlohmann::json::array();
  for (std::size_t i = 0; i < count && i < all.size(); ++i) some.push_back(all[i]);
  return some.dump();
}

// The two texts differ in length so that the catalogue's size tells which was loaded: 2 levels
// mean group D took the second text, 1 would mean the first.
TEST_F(StartupTest, DecidedGroupIsKeptAndPicksItsLevelText) {
  const std::string one = FirstLevels(1);
  const std::string two = FirstLevels(2);
  // Set before the start, so the context finds a group already decided and logs no new draw.
  GameData::Instance().SetDifficultyExperimentType(DifficultyExperimentEnum::D);
  StartContext(one, two);
  EXPECT_EQ(GameData::Instance().DifficultyExperimentType(), DifficultyExperimentEnum::D);
  EXPECT_TRUE(services.experiments.empty());
  EXPECT_EQ(LevelManager::Instance().GetLevels().size(), 2u);
}

TEST_F(StartupTest, DamagedSavedGameIsKeptBesideThePlaceholder) {
  // JSON cut off inside the stock array, as a write that stopped half way would leave it.
  const std::string damaged = R"({"draw":1,"stock":[)";
  EngineIoTest::TempFolder::Write(SavedGame(), damaged);
  const KlondikeGame& game = *StartContext().klondikeGame;
  EXPECT_EQ(CardsOnTheBoard(game), 52);
  EXPECT_EQ(game.draw, -1);
  // The copy must match the damaged text byte for byte, while the game in play is a fresh
  // placeholder.
  EXPECT_EQ(EngineIoTest::TempFolder::Read(data / "lastGame.data.damaged"), damaged);
}

TEST_F(StartupTest, SavedPlaceholderIsNotTakenForDamage) {
  StartContext().SaveGameBoard();
  // The second start needs a new world; the assignment destroys the first one once its successor
  // is built.
  world = std::make_unique<Engine::World>(Engine::WorldOptions{.fixedStep = true});
  StartContext();
  EXPECT_FALSE(std::filesystem::exists(data / "lastGame.data.damaged"));
}

TEST_F(StartupTest, SavedDealAndStatisticsComeBack) {
  {
    // The block ends the life of the game and the record before the start, so their values can
    // come back only through the files.
    KlondikeGame game;
    game.draw = 3;
    Pcg32 random(9);
    ASSERT_TRUE(game.RandomGame(random));
    game.Save(SavedGame().string());
    KlondikeStatistic record(KlondikeStatistic::save_name_draw3, data.Path().string());
    // Only the three-card record is written. The one-card count must therefore stay 0, which shows
    // that the two statistics are not mixed up.
    record.winCount = 4;
    record.Save();
  }
  GameContext& context = StartContext();
  EXPECT_EQ(context.klondikeGame->draw, 3);
  EXPECT_EQ(context.klondikeStatistic_draw3->winCount, 4);
  EXPECT_EQ(context.klondikeStatistic_draw1->winCount, 0);
}

TEST_F(StartupTest, BundlesOpenThroughTheManifest) {
  GameContext& context = StartContext();
  ASSERT_TRUE(context.assetBundleManager->manifest.has_value());
  ASSERT_NE(context.assetBundleManager->LoadBundle("pausedialog"), nullptr);
  // The test asks only for pausedialog and never names common in a load.
  EXPECT_TRUE(context.assetBundleManager->Has("common"));  // its dependency
}

TEST_F(StartupTest, MissingLevelTextsLeaveAnEmptyCatalogueAndAGame) {
  const KlondikeGame& game = *StartContext("", "").klondikeGame;
  EXPECT_TRUE(LevelManager::Instance().GetLevels().empty());
  // The deal does not depend on the catalogue: with no levels at all the board still holds 52
  // cards.
  EXPECT_EQ(CardsOnTheBoard(game), 52);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
