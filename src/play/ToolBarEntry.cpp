#include "ToolBarEntry.h"

#include "GameData.h"
#include "PlayScene.h"

namespace Dev::Klondike {

const std::array<ToolBarEntry, 4>& ToolBarEntries() {
  static const std::array<ToolBarEntry, 4> entries{{
      {InsufficientCoinType::Magic, "MagicButton", "play_wand", &PlaySceneSkin::toolWand,
       PlayScene::magic_price, &GameData::MagicCount, &GameData::SetMagicCount,
       &PlayScene::OnMagicBtn, &PlayScene::magicBtn},
      {InsufficientCoinType::Shuffle, "ShuffleButton", "play_shuffle", &PlaySceneSkin::toolShuffle,
       PlayScene::shuffle_price, &GameData::ShuffleCount, &GameData::SetShuffleCount,
       &PlayScene::OnShuffleBtn, &PlayScene::shuffleBtn},
      {InsufficientCoinType::Hint, "HintButton", "play_hint", &PlaySceneSkin::toolHint,
       PlayScene::hint_price, &GameData::HintCount, &GameData::SetHintCount, &PlayScene::OnHintBtn,
       &PlayScene::hintBtn},
      {InsufficientCoinType::Undo, "UndoButton", "play_undo", &PlaySceneSkin::toolUndo,
       PlayScene::undo_price, &GameData::UndoCount, &GameData::SetUndoCount, &PlayScene::OnUndoBtn,
       &PlayScene::undoBtn},
  }};
  return entries;
}

std::size_t ToolBarIndexOf(InsufficientCoinType type) {
  const auto& entries = ToolBarEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].type == type) return i;
  }
  return entries.size() - 1;
}

const ToolBarEntry& ToolBarEntryOf(InsufficientCoinType type) {
  return ToolBarEntries()[ToolBarIndexOf(type)];
}

}  // namespace Dev::Klondike
