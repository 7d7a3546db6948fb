/*
 * Turns the names of game events into sounds. OnSoundEvent finds the name in a table and calls its
 * method, which usually leads to Play; Play checks the switch and gets the id from Loaded, which
 * caches ids by file name. Two running counters, one for collected cards and one for other legal
 * moves, choose which note or move sound comes next. The event bus listeners added in Start are
 * removed in OnSingletonDestroy.
 */
#include "GameAudios.h"

#include <algorithm>
#include <utility>

#include "ButtonSound.h"
#include "GameData.h"
#include "GameDialogManager.h"
#include "engine/GameObject.h"

namespace Dev::Klondike {

using Zara::Dev::Framework::DialogEvent;
using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::Listener;
using Zara::Dev::Framework::SoundEffectEvt;

// Built on the first call: 12 effects and score_1.mp3 to score_10.mp3, 22 names in all. Loaded
// refuses a name that is not listed here, so a new sound must be added. The click has to stay
// first, because Start loads the front of the list.
const std::vector<std::string>& GameAudios::SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {"button_click.mp3", "move_1.mp3",       "move_2.mp3",
                                     "error.mp3",        "coin_collect.mp3", "deal.mp3",
                                     "tool_hint.mp3",    "tool_magic.mp3",   "tool_shuffle.mp3",
                                     "tool_undo.mp3",    "win.mp3",          "plane_animation.mp3"};
    for (int i = 1; i <= collect_note_count; ++i)
      list.push_back("score_" + std::to_string(i) + ".mp3");
    return list;
  }();
  return names;
}

void GameAudios::Start() {
  on = GameData::Instance().SoundEffect();
  // The click comes with the first tap, and loading it opens the sound device behind the
  // splash. The others are decoded when first played: many are seldom heard in a run.
  Loaded(SoundNames().front());
  EventBusEx::Instance().AddListener(Listener<SoundEffectEvt>(this, &GameAudios::OnSoundEffect));
  EventBusEx::Instance().AddListener(Listener<DialogEvent>(this, &GameAudios::OnDialog));
  listening = true;
}

void GameAudios::OnSingletonDestroy() {
  // The object may be destroyed without having started, and then it has no listeners to remove.
  if (listening) {
    EventBusEx::Instance().RemoveListener(
        Listener<SoundEffectEvt>(this, &GameAudios::OnSoundEffect));
    EventBusEx::Instance().RemoveListener(Listener<DialogEvent>(this, &GameAudios::OnDialog));
  }
  listening = false;
  // The ids are released through the audio center, so it must still be alive here; entries with 0
  // were never loaded and are passed over.
  if (audioCenter) {
    for (const auto& [name, id] : nameToId)
      if (id > 0) audioCenter->unloadSound(id);
  }
  nameToId.clear();
}

void GameAudios::OnSoundEffect(const SoundEffectEvt&) { on = GameData::Instance().SoundEffect(); }

// A dialog announces itself as it becomes active, placed last in the dialog layer.
void GameAudios::OnDialog(const DialogEvent& event) {
  // The test for an empty layer comes before childCount() - 1 is used as an index.
  const UI::GameDialogManager* manager = UI::GameDialogManager::Instance();
  if (!event.showDialog || !manager || !manager->parentTf || manager->parentTf->childCount() == 0)
    return;
  ButtonSound::AddToEveryButton(*manager->parentTf->GetChild(manager->parentTf->childCount() - 1));
}

int32_t GameAudios::Play(const std::string& name) {
  // While the switch is off nothing is loaded or counted, so a file first asked for then is
  // decoded at its first play after the switch is on again.
  if (!on || !audioCenter) return 0;
  const int32_t id = Loaded(name);
  if (id <= 0) return 0;
  ++played[name];
  return audioCenter->playSound(id);
}

int32_t GameAudios::Loaded(const std::string& name) {
  // A stored 0 is returned from here too, which is what keeps a failed file from a second try.
  if (const auto it = nameToId.find(name); it != nameToId.end()) return it->second;
  const auto& names = SoundNames();
  // These refusals are not stored: a name asked for before the audio center is set can still load
  // later.
  if (!audioCenter || std::find(names.begin(), names.end(), name) == names.end()) return 0;
  // A file that failed was logged by the loader; it keeps its 0 and is not tried again.
  const int32_t id = std::max(audioCenter->loadSound(sound_folder + name), 0);
  nameToId[name] = id;
  return id;
}

// Player's moves climb the scale and stay on its top note; the automatic completion
// runs through it again and again.
void GameAudios::card_collect(bool isAuto) {
  // With 12 cards already collected, the automatic run takes 12 % 10 = 2 and plays score_3.mp3,
  // while a player's move takes min(12, 9) = 9 and plays score_10.mp3.
  const int index = isAuto ? continusCollect % collect_note_count
                           : std::min(continusCollect, collect_note_count - 1);
  Play("score_" + std::to_string(index + 1) + ".mp3");
  // Counts on even when Play was silent, so the scale keeps its place until ResetCollectBonus
  // returns it to the first note.
  ++continusCollect;
}

void GameAudios::move_legal_exclude_collect() {
  // The counter starts at 0, so the two sounds alternate, beginning with move_1.mp3.
  Play(cardMoveIndex % 2 == 0 ? "move_1.mp3" : "move_2.mp3");
  ++cardMoveIndex;
}

bool GameAudios::OnSoundEvent(std::string_view operation) {
  using Operation = void (*)(GameAudios&);
  // The lambdas capture nothing and so convert to plain function pointers, which lets one static
  // table serve each call. Silent events such as card_flip keep their rows so that their names
  // still return true.
  static const std::pair<std::string_view, Operation> kOperations[] = {
      {"button_click", [](GameAudios& a) { a.button_click(); }},
      {"card_collect", [](GameAudios& a) { a.card_collect(false); }},
      {"card_collect_auto", [](GameAudios& a) { a.card_collect(true); }},
      {"ResetCollectBonus", [](GameAudios& a) { a.ResetCollectBonus(); }},
      {"move_legal_exclude_collect", [](GameAudios& a) { a.move_legal_exclude_collect(); }},
      {"move_illegal", [](GameAudios& a) { a.move_illegal(); }},
      {"coin_collect", [](GameAudios& a) { a.coin_collect(); }},
      {"deal", [](GameAudios& a) { a.deal(); }},
      {"tool_hint", [](GameAudios& a) { a.tool_hint(); }},
      {"tool_magic", [](GameAudios& a) { a.tool_magic(); }},
      {"tool_shuffle", [](GameAudios& a) { a.tool_shuffle(); }},
      {"tool_undo", [](GameAudios& a) { a.tool_undo(); }},
      {"win", [](GameAudios& a) { a.win(); }},
      {"plane_animation", [](GameAudios& a) { a.plane_animation(); }},
      {"card_flip", [](GameAudios& a) { a.card_flip(); }},
      {"recycle_draw", [](GameAudios& a) { a.recycle_draw(); }},
      {"select_card", [](GameAudios& a) { a.select_card(); }},
  };
  for (const auto& [name, run] : kOperations) {
    if (name == operation) {
      run(*this);
      return true;
    }
  }
  return false;
}

}  // namespace Dev::Klondike
