// The play screen's tools: hint, magic wand, shuffle, undo and the automatic completion,
// each paid with one of its count or, at 0, with its price in coins.

#include "AdStrategy.h"
#include "AutoCompleteStep.h"
#include "GameBehaviour.h"
#include "GameCard.h"
#include "GameData.h"
#include "GameEvents.h"
#include "GameStatistic.h"
#include "PlayScene.h"
#include "RewardVideoDialog.h"
#include "ToolBarEntry.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace Dev::Klondike {

namespace {

namespace Events = Zara::Dev::Framework;

bool CardsBusy() {
  return GameCard::IsProcessingGameCard() || GameCard::moving_card_count() > 0 ||
         GameCard::flipping_to_waste_card_count() > 0;
}

}  // namespace

bool PlayScene::CanPay(InsufficientCoinType type) {
  const ToolBarEntry& tool = ToolBarEntryOf(type);
  GameData& data = GameData::Instance();
  return (data.*tool.count)() > 0 || data.CoinCount() >= tool.price;
}

bool PlayScene::Charge(InsufficientCoinType type) {
  const ToolBarEntry& tool = ToolBarEntryOf(type);
  GameData& data = GameData::Instance();
  if (const int count = (data.*tool.count)(); count > 0) {
    (data.*tool.setCount)(count - 1);
    return true;
  }
  if (data.CoinCount() >= tool.price) {
    data.SetCoinCount(data.CoinCount() - tool.price);
    return true;
  }
  return false;
}

// Short of coins with a rewarded video ready: the rewarded-video dialog offers coins for it.
void PlayScene::OfferRewardVideo(InsufficientCoinType type) {
  AdStrategy& ads = AdStrategy::Instance();
  if (!ads.IsVideoAdLoaded()) {
    Log("OfferRewardVideo " + std::to_string(static_cast<int>(type)) + ": no video loaded");
    return;
  }
  if (UI::RewardVideoDialog* dialog = UI::RewardVideoDialog::Build())
    dialog->insufficientCoinType = type;
}

void PlayScene::UpdateToolButtons() {
  SetUndoEnable(!klondikeGame->opHistory.empty() && !autoCompleting);
  if (hintBtn) hintBtn->SetInteractable(!autoCompleting && !klondikeGame->complete);
  if (autoCompleteBtn) {
    autoCompleteBtn->gameObject()->SetActive(!autoCompleting && !klondikeGame->complete &&
                                             klondikeGame->CouldAutoComplete());
  }
}

void PlayScene::SetUndoEnable(bool enable) {
  if (gameUI) gameUI->SetUndoEnable(enable);
}

// Paid only once the table can take the latest operation back.
void PlayScene::OnUndoBtn() {
  if (ignoreBottomBtns || usingMagic || GameCard::IsProcessingGameCard() || autoCompleting) return;
  if (!CanPay(InsufficientCoinType::Undo)) return OfferRewardVideo(InsufficientCoinType::Undo);
  if (!playGameScene->CanUndo() || !Charge(InsufficientCoinType::Undo)) return;
  GameStatistic::LogUseUndo();
  playGameScene->Undo();
}

// ---- hint ---------------------------------------------------------------------------

void PlayScene::OnHintBtn() {
  if (ignoreBottomBtns || usingMagic || GameCard::IsProcessingGameCard() || autoCompleting ||
      klondikeGame->complete) {
    return;
  }
  if (!Progress().CanHint()) return ShowGameFailDialog();
  if (!Charge(InsufficientCoinType::Hint)) return OfferRewardVideo(InsufficientCoinType::Hint);
  OnUsePrompt();
}

void PlayScene::OnUsePrompt() {
  Log("OnUsePrompt");
  Progress().CountHint();
  StopHint();
  GameStatistic::LogUseHint();
  DoPrompt(false);
}

void PlayScene::DoPrompt(bool isAuto) {
  Sound("tool_hint");
  const std::vector<Operation>& list =
      klondikeGame->gameTipComputer.ComputeNormalTransform(*klondikeGame);
  if (!list.empty() && cardTip) cardTip->PlayTipCardTransform(0, list, isAuto);
}

// ---- magic wand ---------------------------------------------------------------------

void PlayScene::OnMagicBtn() {
  if (ignoreBottomBtns || GameCard::IsProcessingGameCard() || autoCompleting) return;
  if (!CanPay(InsufficientCoinType::Magic)) return OfferRewardVideo(InsufficientCoinType::Magic);
  OnUseMagicWand();
}

// The board takes the card at once; the table shows it only when the wand's swing ends,
// so touches wait for the swing, or a tap could act on a card that has already left.
void PlayScene::OnUseMagicWand() {
  Log("OnUseMagicWand");
  if (usingMagic || CardsBusy()) return;
  StopHint();
  Card* card = klondikeGame->CouldMagicWandCard();
  GameCard* object = card ? playGameScene->GetGameCard(*card) : nullptr;
  if (!object) return;
  Operation list = Progress().UseMagicWand();
  if (list.empty()) return;
  usingMagic = true;
  Sound("tool_magic");
  const ParentType source = list.front().from.type;
  const bool alignRight = source == ParentType::T1 || (source == ParentType::Stock && leftHand);
  Events::EatRaycasterEvt::DispatchEvt(true);
  gameVFX->PlayUseMagicVFX(!alignRight, object->rectTransform(), [this, list = std::move(list)] {
    Events::EatRaycasterEvt::DispatchEvt(false);
    playGameScene->AnimateToCurrentKlondikeGame(list, false);
    if (Charge(InsufficientCoinType::Magic)) GameStatistic::LogUseMagic();
    usingMagic = false;
  });
}

// ---- shuffle ------------------------------------------------------------------------

void PlayScene::OnShuffleBtn() {
  if (!random || ignoreBottomBtns || CardsBusy() || autoCompleting || usingMagic) return;
  if (!klondikeGame->CanShuffle()) return;
  if (!Charge(InsufficientCoinType::Shuffle))
    return OfferRewardVideo(InsufficientCoinType::Shuffle);
  OnUseShuffle();
}

void PlayScene::OnUseShuffle() {
  Sound("tool_shuffle");
  GameStatistic::LogUseShuffle();
  StopHint();  // the ghosts would point at cards that are about to change
  // The board shuffles at once; the table then shows the face-down cards gathering at
  // the stock and dealt out again to their new places.
  if (!Progress().UseShuffle(*random)) return;
  SetUndoEnable(false);
  ignoreBottomBtns = true;
  playGameScene->Shuffle([this] {
    ignoreBottomBtns = false;
    UpdateToolButtons();
  });
}

// ---- automatic completion -----------------------------------------------------------

void PlayScene::OnAutoComplete() {
  if (autoCompleting || ignoreBottomBtns || usingMagic || CardsBusy()) return;
  if (!Progress().BeginAutoComplete()) return;
  autoCompleting = true;
  StopHint();
  UpdateToolButtons();
  Sound("ResetCollectBonus");
  autoRoutine = StartRoutine(AutoComplete());
}

void PlayScene::SetCardsTouchable(bool touchable) {
  for (GameCard* object : playGameScene->gameCards) {
    if (object->cardImg) object->cardImg->SetRaycastTarget(touchable);
  }
}

void PlayScene::AdjustWasteInAutoComplete() {
  const Pile& waste = klondikeGame->waste;
  for (int i = std::max(0, waste.Count() - 3); i < waste.Count(); ++i) {
    if (GameCard* object = playGameScene->GetGameCard(*waste[i])) {
      object->NormalMoveTo(playGameScene->ComputePos(*waste[i]), false, true);
    }
  }
}

// Shows one applied step of the automatic completion: the card flies to its new place.
void PlayScene::AnimateAutoCompleteStep(const AutoCompleteStep& step) {
  auto fly = [this](Card& card) {
    if (GameCard* object = playGameScene->GetGameCard(card)) {
      object->UpdateSprite();
      object->SetAsLastSibling();
      object->NormalMoveTo(playGameScene->ComputePos(card), false, true);
    }
  };
  switch (step.kind) {
    case AutoCompleteStepKind::Collect:
      fly(*step.card);
      if (step.from == ParentType::Waste) AdjustWasteInAutoComplete();
      Sound("card_collect_auto");
      return;
    case AutoCompleteStepKind::WasteToTableau:
    case AutoCompleteStepKind::DrawStock:
      Sound("move_legal_exclude_collect");
      fly(*step.card);
      AdjustWasteInAutoComplete();
      return;
    case AutoCompleteStepKind::RecycleWaste:
      Sound("move_legal_exclude_collect");
      for (Card* card : klondikeGame->stock) fly(*card);
      return;
    case AutoCompleteStepKind::Win:
    case AutoCompleteStepKind::Stuck:
      return;
  }
}

Engine::Routine PlayScene::AutoComplete() {
  Events::EatRaycasterEvt::DispatchEvt(true);
  co_await Engine::Wait(TableTimings::auto_complete_start_delay);
  SetCardsTouchable(false);
  while (true) {
    const AutoCompleteStep step = Progress().PlayAutoCompleteStep();
    if (step.Ends()) {
      if (step.kind == AutoCompleteStepKind::Win)
        co_await Engine::Wait(TableTimings::move_duration);
      SetCardsTouchable(true);
      autoCompleting = false;
      Events::EatRaycasterEvt::DispatchEvt(false);
      // A board that cannot be finished hands the deal back to the player.
      if (step.kind == AutoCompleteStepKind::Win) RunWin();
      UpdateToolButtons();
      co_return;
    }
    AnimateAutoCompleteStep(step);
    co_await Engine::Wait(TableTimings::auto_complete_move_duration);
  }
}

}  // namespace Dev::Klondike
