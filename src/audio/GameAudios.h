// The game's one sound-effect player: loads each effect file once, when first played (the
// click at the start), plays the sound of each
// game event by name, follows the player's sound-effect switch at once and climbs a scale
// of notes while cards land on the foundations in a row. Plays through an AudioCenter
// owned elsewhere; a file that did not load stays silent. Gives the buttons of every dialog
// that opens their click. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "AudioCenter.h"
#include "GameEvents.h"
#include "PersistentSingleton.h"

namespace Dev::Klondike {

class GameAudios : public Zara::Dev::Framework::PersistentSingleton<GameAudios> {
 public:
  static constexpr const char* sound_folder = "Sounds/";
  static constexpr int collect_note_count = 10;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameAudios>(); }

  // Set before the object starts; it must outlive this player.
  Zara::Dev::AudioCenter* audioCenter = nullptr;

  // The file names in loading order: the effects, then the ten collection notes.
  static const std::vector<std::string>& SoundNames();

  void button_click() { Play("button_click.mp3"); }
  // A card landed on a foundation; `isAuto` while the game completes itself.
  void card_collect(bool isAuto);
  void ResetCollectBonus() { continusCollect = 0; }
  void move_legal_exclude_collect();
  void move_illegal() { Play("error.mp3"); }
  void coin_collect() { Play("coin_collect.mp3"); }
  void deal() { Play("deal.mp3"); }
  void tool_hint() { Play("tool_hint.mp3"); }
  void tool_magic() { Play("tool_magic.mp3"); }
  void tool_shuffle() { Play("tool_shuffle.mp3"); }
  void tool_undo() { Play("tool_undo.mp3"); }
  void win() { Play("win.mp3"); }
  void plane_animation() { Play("plane_animation.mp3"); }
  // These events are silent in this game.
  void card_flip() {}
  void recycle_draw() {}
  void select_card() {}

  // Runs the operation of that name ("deal", "card_collect", "card_collect_auto",
  // "ResetCollectBonus", ...); false for a name that is none of them.
  bool OnSoundEvent(std::string_view operation);

  // The stream id, or 0 when switched off or the file did not load.
  int32_t Play(const std::string& name);

  bool on = true;
  int continusCollect = 0;
  int cardMoveIndex = 0;
  // How often each file was started this run.
  const std::map<std::string, int>& playedCounts() const { return played; }

 protected:
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  void OnSoundEffect(const Zara::Dev::Framework::SoundEffectEvt&);
  void OnDialog(const Zara::Dev::Framework::DialogEvent& event);
  // The sound's id, loading it the first time; 0 for a file that did not load (tried once).
  int32_t Loaded(const std::string& name);

  std::map<std::string, int32_t> nameToId;
  std::map<std::string, int> played;
  bool listening = false;
};

}  // namespace Dev::Klondike
