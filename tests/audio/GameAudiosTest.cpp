/*
 * Feeds named events to the game's sound component and checks which files reach a recording audio
 * center, in what order, and how often each is loaded and released. The fixture owns the
 * preferences, the recorder and the world. Start puts a component on a new object and points it at
 * the recorder, and Run sends events and returns the file names played. Sound ids are places in
 * the recorder's load order, so ids and paths can be read against each other. The last test goes
 * through button clicks instead of events.
 */
#include "GameAudios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ButtonSound.h"
#include "GameData.h"
#include "MemoryPreferenceStore.h"
#include "engine/Button.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

using Zara::Dev::Testing::AttachedStore;
namespace Events = Zara::Dev::Framework;

// Stands in for the sound device and writes down what it was asked.
class RecordingAudioCenter final : public Zara::Dev::AudioCenter {
 public:
  int32_t loadSound(const std::string& path) override {
    // A broken path leaves no entry in paths, so the ids of the files that do load stay without
    // gaps.
    if (broken.contains(path)) return 0;
    paths.push_back(path);
    // The id is the new length of the list: the first file gets 1, and 0 stays free for failure.
    // Loading a path twice would show as a second entry.
    return static_cast<int32_t>(paths.size());
  }
  int32_t playSound(int32_t soundId) override {
    // Needs an id handed out by loadSound, since 0 would index outside the list. Id 2 with
    // "Sounds/deal.mp3" at place 1 is noted as "deal.mp3", because the folder prefix is seven
    // characters long.
    played.push_back(paths[static_cast<std::size_t>(soundId - 1)].substr(7));  // "Sounds/"
    return static_cast<int32_t>(played.size());
  }
  void stop(int32_t) override {}
  void unloadSound(int32_t soundId) override { unloaded.insert(soundId); }

  std::set<std::string> broken;
  std::vector<std::string> paths;
  std::vector<std::string> played;
  std::set<int32_t> unloaded;
};

class Sounds : public ::testing::Test {
 protected:
  GameAudios* Start() {
    Engine::GameObject* object = world.CreateObject("GameAudios");
    GameAudios* audios = object->AddComponent<GameAudios>();
    // Set before the first frame, so the click that the component loads at its start goes to the
    // recorder.
    audios->audioCenter = &device;
    world.StepFrames(1);
    return audios;
  }
  std::vector<std::string> Run(GameAudios& audios, const std::vector<std::string>& events) {
    device.played.clear();
    for (const std::string& event : events) EXPECT_TRUE(audios.OnSoundEvent(event)) << event;
    return device.played;
  }

  // Members are destroyed in reverse order, so the world and its components go while the recorder
  // they point at still exists.
  AttachedStore attached;
  RecordingAudioCenter device;
  Engine::World world{{.fixedStep = true}};
};

std::vector<std::string> Scores(std::initializer_list<int> notes) {
  std::vector<std::string> files;
  for (int n : notes) files.push_back("score_" + std::to_string(n) + ".mp3");
  return files;
}

TEST_F(Sounds, EachFileLoadsOnceWhenFirstPlayedAndIsReleasedAtTheEnd) {
  GameAudios* audios = Start();
  EXPECT_EQ(device.paths, std::vector<std::string>{"Sounds/button_click.mp3"})
      << "the click at once, the others when first heard";
  Run(*audios, {"deal", "deal", "button_click", "win", "deal"});
  EXPECT_EQ(device.paths, (std::vector<std::string>{"Sounds/button_click.mp3", "Sounds/deal.mp3",
                                                    "Sounds/win.mp3"}));
  EXPECT_EQ(audios->Play("no_such_file.mp3"), 0);
  EXPECT_EQ(device.paths.size(), 3u) << "only the game's own files are loaded";
  world.Destroy(audios->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(device.unloaded, (std::set<int32_t>{1, 2, 3}));
  EXPECT_EQ(GameAudios::Instance(), nullptr);
}

TEST_F(Sounds, FoundationArrivalsClimbTheScaleAndStartAgainAfterAnyOtherMove) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
    std::vector<std::string> heard;
  };
  // Twelve arrivals for ten notes: the last two tell a scale that stays on top (10, 10) from one
  // that wraps round (1, 2).
  const std::vector<std::string> twelvePlayer(12, "card_collect");
  std::vector<std::string> twelveAuto = {"ResetCollectBonus"};
  twelveAuto.insert(twelveAuto.end(), 12, "card_collect_auto");
  const Case cases[] = {
      {"the player's arrivals stay on the top note", twelvePlayer,
       Scores({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10})},
      {"the automatic completion cycles", twelveAuto,
       Scores({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2})},
      {"a column move in between starts the scale again",
       {"card_collect", "card_collect", "move_legal_exclude_collect", "ResetCollectBonus",
        "card_collect"},
       {"score_1.mp3", "score_2.mp3", "move_1.mp3", "score_1.mp3"}},
      {"silent events", {"card_flip", "recycle_draw", "select_card"}, {}},
      {"tools, deal and win",
       {"tool_hint", "tool_magic", "tool_shuffle", "tool_undo", "deal", "win", "move_illegal",
        "coin_collect", "plane_animation", "button_click"},
       {"tool_hint.mp3", "tool_magic.mp3", "tool_shuffle.mp3", "tool_undo.mp3", "deal.mp3",
        "win.mp3", "error.mp3", "coin_collect.mp3", "plane_animation.mp3", "button_click.mp3"}},
  };
  for (const Case& c : cases) {
    GameAudios* audios = Start();
    EXPECT_EQ(Run(*audios, c.events), c.heard) << c.name;
    // The next case gets a new component, so no counter carries over from this one.
    world.Destroy(audios->gameObject());
    world.StepFrames(1);
  }
}

TEST_F(Sounds, LegalMovesAlternateTheirTwoSoundsAcrossDeals) {
  GameAudios* audios = Start();
  EXPECT_EQ(Run(*audios, {"move_legal_exclude_collect", "move_legal_exclude_collect",
                          "ResetCollectBonus", "deal", "move_legal_exclude_collect"}),
            (std::vector<std::string>{"move_1.mp3", "move_2.mp3", "deal.mp3", "move_1.mp3"}));
  // The index counts the legal moves and neither the reset nor the deal sets it back: the third
  // move gives 3 and sounds move_1 again.
  EXPECT_EQ(audios->cardMoveIndex, 3);
  EXPECT_FALSE(audios->OnSoundEvent("no_such_sound"));
}

TEST_F(Sounds, TheSwitchSilencesEverySoundAtOnceAndTheCountersStillMove) {
  GameData::Instance().SetSoundEffect(false);
  GameAudios* audios = Start();
  EXPECT_FALSE(audios->on);
  EXPECT_TRUE(Run(*audios, {"button_click", "card_collect", "move_legal_exclude_collect"}).empty());
  EXPECT_EQ(audios->Play("win.mp3"), 0);
  EXPECT_EQ(audios->continusCollect, 1);

  GameData::Instance().SetSoundEffect(true);
  Events::EventBusEx::Instance().Dispatch(Events::SoundEffectEvt{});
  // The silent pass already counted one arrival and one move, so the first ones heard are the
  // second note and the second move sound.
  EXPECT_EQ(Run(*audios, {"card_collect", "move_legal_exclude_collect"}),
            (std::vector<std::string>{"score_2.mp3", "move_2.mp3"}));
  GameData::Instance().SetSoundEffect(false);
  Events::EventBusEx::Instance().Dispatch(Events::SoundEffectEvt{});
  EXPECT_TRUE(Run(*audios, {"tool_undo"}).empty());
  // Only score_2 and move_2 were heard; events that came while the switch was off leave no entry.
  EXPECT_EQ(audios->playedCounts().size(), 2u);
}

TEST_F(Sounds, AFileThatDidNotLoadIsSkippedAndTheOthersPlay) {
  device.broken = {"Sounds/move_2.mp3"};
  GameAudios* audios = Start();
  // The second move falls on the broken file and stays silent, yet it still takes its turn, so the
  // third is move_1 and not another try at move_2.
  EXPECT_EQ(Run(*audios, {"move_legal_exclude_collect", "move_legal_exclude_collect",
                          "move_legal_exclude_collect"}),
            (std::vector<std::string>{"move_1.mp3", "move_1.mp3"}));
  EXPECT_EQ(audios->playedCounts().at("move_1.mp3"), 2);
  EXPECT_FALSE(audios->playedCounts().contains("move_2.mp3"));
  EXPECT_EQ(std::count(device.paths.begin(), device.paths.end(), "Sounds/move_1.mp3"), 1);
  world.Destroy(audios->gameObject());
  world.StepFrames(1);
  EXPECT_FALSE(device.unloaded.contains(0)) << "a file that did not load is not unloaded";
}

TEST_F(Sounds, EveryButtonOfATreeClicksOnceAndStopsWhenItsObjectGoes) {
  // The component only has to exist, because the buttons are given no pointer to it.
  Start();
  Engine::GameObject* root = world.CreateObject("Dialog");
  Engine::GameObject* ok = world.CreateObject("okBtn", root);
  Engine::Button* okButton = ok->AddComponent<Engine::Button>();
  Engine::GameObject* label = world.CreateObject("Label", ok);
  ButtonSound::AddToEveryButton(*root);
  ButtonSound::AddToEveryButton(*root);  // a second pass adds nothing
  EXPECT_EQ(ok->GetComponent<ButtonSound>() != nullptr, true);
  EXPECT_EQ(label->GetComponent<ButtonSound>(), nullptr);
  device.played.clear();
  okButton->onClick.Invoke();
  EXPECT_EQ(device.played, std::vector<std::string>{"button_click.mp3"});

  // Only the sound component goes here; the button stays and can still be invoked, which shows
  // that the click handler was taken off it.
  world.Destroy(ok->GetComponent<ButtonSound>());
  world.StepFrames(1);
  device.played.clear();
  okButton->onClick.Invoke();
  EXPECT_TRUE(device.played.empty());
}

}  // namespace
}  // namespace Dev::Klondike
