/*
 * Checks the player data and the typed values beneath it: defaults, announcements, conversion to
 * text and back, and what reaches the disk. Both work on whichever store is attached to
 * PersistenceData, so a test that touches stored values chooses its store first. A write is
 * readable from the store at once, but only Save flushes it. The last test reopens a real file to
 * show that difference.
 */
#include <gtest/gtest.h>

#include "GameData.h"
#include "GameEvents.h"
#include "MemoryPreferenceStore.h"

namespace Dev::Klondike {
namespace {

using Zara::Dev::DateTime;
using Zara::Dev::PersistenceData;
using Zara::Dev::Testing::AttachedStore;
namespace Events = Zara::Dev::Framework;

class CountWatcher {
 public:
  void OnCoin(const Events::CoinCountUpdateEvt&) { ++coins; }
  int coins = 0;
};

TEST(GameDataStore, AFreshInstallationStartsWithTheDefaults) {
  AttachedStore attached;
  const GameData& data = GameData::Instance();
  EXPECT_EQ(data.CoinCount(), 0);
  EXPECT_EQ(data.MagicCount(), 10);
  EXPECT_EQ(data.ShuffleCount(), 10);
  EXPECT_EQ(data.HintCount(), 10);
  EXPECT_EQ(data.UndoCount(), 10);
  EXPECT_TRUE(data.SoundEffect());
  EXPECT_FALSE(data.LeftHand());
  EXPECT_EQ(data.gameThemeStr(), "0,cardback0");
  EXPECT_EQ(data.DifficultyExperimentType(), DifficultyExperimentEnum::Unspecific);
  // Reads -1 until Launch has recorded a version.
  EXPECT_EQ(data.InstalledVersionCode(), -1);
}

TEST(GameDataStore, CountWritesAnnounceThemselvesEvenWhenUnchanged) {
  AttachedStore attached;
  CountWatcher watcher;
  auto& bus = Events::EventBusEx::Instance();
  bus.AddListener(Events::Listener<Events::CoinCountUpdateEvt>(&watcher, &CountWatcher::OnCoin));
  // The count already reads 0, and both writes are still announced. The sound write further down
  // must not raise the coin counter, so the total is 2.
  GameData::Instance().SetCoinCount(0);
  GameData::Instance().SetCoinCount(0);
  GameData::Instance().SetSoundEffect(false);
  bus.RemoveListener(Events::Listener<Events::CoinCountUpdateEvt>(&watcher, &CountWatcher::OnCoin));
  EXPECT_EQ(watcher.coins, 2);
  EXPECT_EQ(attached.store.GetInt("key_coin_count"), 0);
  EXPECT_EQ(attached.store.GetInt("key_sound_effect"), 0);
}

TEST(GameDataStore, BooleansAreTrueOnlyForOne) {
  AttachedStore attached;
  // The default for this key is true, so reading false proves the stored number was used and
  // rejected, not replaced by the default.
  for (const int stored : {2, -1, 7}) {
    attached.store.SetInt("key_sound_effect", stored);
    EXPECT_FALSE(GameData::Instance().SoundEffect()) << stored;
  }
  attached.store.SetInt("key_left_hand", 1);
  EXPECT_TRUE(GameData::Instance().LeftHand());
}

TEST(GameDataStore, LaunchKeepsTheFirstVersionAndCountsLaunches) {
  AttachedStore attached;
  GameData::Instance().Launch(130);
  // The second launch raises the count to 2 but leaves 130 as the installed version.
  GameData::Instance().Launch(131);
  EXPECT_EQ(GameData::Instance().InstalledVersionCode(), 130);
  EXPECT_EQ(GameData::Instance().LaunchCount(), 2);
}

TEST(GameDataStore, SavingFlushesTheStore) {
  AttachedStore attached;
  GameData::Instance().SetHintCount(3);
  EXPECT_TRUE(attached.store.flushed.empty());
  EXPECT_TRUE(GameData::Instance().Save());
  EXPECT_EQ(std::get<int32_t>(attached.store.flushed.at("key_hint_count")), 3);
}

TEST(TypedValues, LongsAndDatesRoundTripAndBadTextReadsAsTheDefault) {
  AttachedStore attached;
  // Nine billion is beyond the 32-bit limit of 2,147,483,647, so a value cut to an int would not
  // come back equal.
  PersistenceData::SetLong("big", 9'000'000'000LL);
  EXPECT_EQ(PersistenceData::GetLong("big", 0), 9'000'000'000LL);
  attached.store.SetString("big", "nine");
  EXPECT_EQ(PersistenceData::GetLong("big", -5), -5);

  const DateTime when{2026, 12, 22, 19, 5, 9};
  PersistenceData::SetDate("when", when);
  // Month comes first, month and hour have no leading zero, minutes and seconds have two digits:
  // hour 19 becomes 7 PM and minute 5 becomes 05.
  EXPECT_EQ(attached.store.GetString("when"), "12/22/2026 7:05:09 PM");
  EXPECT_EQ(PersistenceData::GetDate("when", DateTime{}), when);
  const DateTime fallback{2000, 1, 1, 0, 0, 0};
  attached.store.SetString("when", "");
  EXPECT_EQ(PersistenceData::GetDate("when", fallback), fallback);
  // Month, day and the AM/PM mark are all out of range; the whole fallback comes back, with no
  // part taken from the text.
  attached.store.SetString("when", "13/45/2026 9:00:00 XM");
  EXPECT_EQ(PersistenceData::GetDate("when", fallback), fallback);
}

TEST(TypedValues, DatesAroundNoonAndMidnight) {
  struct Case {
    DateTime date;
    const char* text;
  };
  // Hours 0 and 12 are both written as 12, where a plain remainder by 12 would give 0. Only AM or
  // PM tells them apart when parsing back.
  const Case cases[] = {
      {{2026, 1, 2, 0, 0, 0}, "1/2/2026 12:00:00 AM"},
      {{2026, 1, 2, 12, 30, 0}, "1/2/2026 12:30:00 PM"},
      {{2026, 1, 2, 23, 59, 59}, "1/2/2026 11:59:59 PM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.ToString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), c.date) << c.text;
  }
}

TEST(TypedValues, WithoutAStoreReadsGiveDefaultsAndWritesAreLost) {
  PersistenceData::Attach(nullptr);
  PersistenceData::SetInt("x", 4);
  // The read gives its own default of 9 and not the 4 written just before, as there was nowhere to
  // keep it.
  EXPECT_EQ(PersistenceData::GetInt("x", 9), 9);
  EXPECT_FALSE(PersistenceData::Save());
}

}  // namespace
}  // namespace Dev::Klondike

// The player data on the real stored preferences: what was flushed survives a restart.
#include <unistd.h>
#include <filesystem>

#include "EnginePreferenceStore.h"

namespace Dev::Klondike {
namespace {

TEST(GameDataOnDisk, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
  // The process id keeps test processes that run at the same time off each other's file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("klondike-gamedata-test-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    Engine::Preferences preferences(file);
    Zara::Dev::EnginePreferenceStore store(preferences);
    PersistenceData::Attach(&store);
    GameData::Instance().SetCoinCount(250);
    ASSERT_TRUE(GameData::Instance().Save());
    GameData::Instance().SetCoinCount(999);  // never flushed
    // PersistenceData holds a pointer to a store local to this block, so it is detached before the
    // block ends.
    PersistenceData::Attach(nullptr);
  }
  // Opening the same file again plays the restart: 250 was saved and returns, while 999 was
  // written after the save and is lost.
  Engine::Preferences preferences(file);
  Zara::Dev::EnginePreferenceStore store(preferences);
  PersistenceData::Attach(&store);
  EXPECT_EQ(GameData::Instance().CoinCount(), 250);
  EXPECT_EQ(GameData::Instance().MagicCount(), 10);
  PersistenceData::Attach(nullptr);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace Dev::Klondike
