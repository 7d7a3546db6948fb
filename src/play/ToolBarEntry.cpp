/*
 * Ties each paid tool to its price, its count in the player's data, its tap handler and its
 * button, and finds an entry by type for the charging code in PlayScene.
 */
#include "ToolBarEntry.h"

#include "GameData.h"
#include "PlayScene.h"

namespace Dev::Klondike {

const std::array<ToolBarEntry, 4>& ToolBarEntries() {
  // Built at the first call and kept for the whole run, so references to entries stay valid.
  static const std::array<ToolBarEntry, 4> entries{{
      {InsufficientCoinType::Magic, "magicBtn", PlayScene::magic_price, &GameData::MagicCount,
       &GameData::SetMagicCount, &PlayScene::OnMagicBtn, &PlayScene::magicBtn},
      {InsufficientCoinType::Shuffle, "shuffleBtn", PlayScene::shuffle_price,
       &GameData::ShuffleCount, &GameData::SetShuffleCount, &PlayScene::OnShuffleBtn,
       &PlayScene::shuffleBtn},
      {InsufficientCoinType::Hint, "hintBtn", PlayScene::hint_price, &GameData::HintCount,
       &GameData::SetHintCount, &PlayScene::OnHintBtn, &PlayScene::hintBtn},
      {InsufficientCoinType::Undo, "undoBtn", PlayScene::undo_price, &GameData::UndoCount,
       &GameData::SetUndoCount, &PlayScene::OnUndoBtn, &PlayScene::undoBtn},
  }};
  return entries;
}

std::size_t ToolBarIndexOf(InsufficientCoinType type) {
  const auto& entries = ToolBarEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].type == type) return i;
  }
  // The fallback is the last place, index 3 of 4, so undo must remain the last entry.
  return entries.size() - 1;
}

const ToolBarEntry& ToolBarEntryOf(InsufficientCoinType type) {
  return ToolBarEntries()[ToolBarIndexOf(type)];
}

}  // namespace Dev::Klondike
