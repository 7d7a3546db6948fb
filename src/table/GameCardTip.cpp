/*
 * Turns a list of possible operations into one visible hint and runs it through time. The chosen
 * operation becomes ghost cards or a glow on the stock, and the completion of its last step
 * schedules what follows through nextRoutine. The ghosts, the glow, the prompt's fade and the
 * pending routine are kept as members, so that a stop can reach each of them.
 * StopPlayTipCardTransform ends everything including the routine, while the two
 * StopCurrentTransform variants clear only what is on screen and leave the routine and the tipping
 * flag alone.
 */
#include "GameCardTip.h"

#include <algorithm>

#include "ComparerCtfList.h"
#include "HintChoice.h"
#include "KlondikeGame.h"
#include "PlayGameScene.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

std::string GameCardTip::ToRankStr(int rank) {
  switch (rank) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(rank);
  }
}

std::string GameCardTip::FormatPrompt(std::string text, const std::vector<int>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted number, so inserted text is not scanned again for the
    // same mark. A mark may occur several times, and one without an argument stays in the text.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      const std::string value = std::to_string(args[i]);
      text.replace(at, mark.size(), value);
      at += value.size();
    }
  }
  return text;
}

// A move is preferred to a draw or a recycle, and one hint is shown per request.
void GameCardTip::PlayTipCardTransform(int index, const std::vector<Operation>& list, bool isAuto) {
  if (list.empty()) return;
  const HintChoice choice = HintChoice::Choose(list, isAuto);
  if (!choice.shown) return;
  shiftList.clear();
  // Kept for DoPrompt, which finds the shown move's place in this list to write its number and the
  // total.
  for (const int k : choice.shiftList) shiftList.push_back(list[static_cast<std::size_t>(k)]);
  // The list passed on holds one operation, so only index 0 gets past the range check there.
  PlayTipCardTransform1(index, {list[static_cast<std::size_t>(*choice.shown)]}, isAuto);
}

void GameCardTip::PlayTipCardTransform1(int index, std::vector<Operation> list, bool isAuto) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  tipping = true;
  // Copied out first, because the list itself is moved into the callback within the same call.
  const Operation plays = list[static_cast<std::size_t>(index)];
  DoPrompt(
      plays,
      [this, index, list = std::move(list), isAuto] {
        if (index + 1 >= static_cast<int>(list.size())) {
          // After the last operation the hint stays for one more stock_tip_duration and is then
          // removed completely. Before that, each operation fades out, waits tip_next_delay and
          // hands over to index + 1; nextRoutine holds whichever wait is pending.
          nextRoutine =
              DelayInvoke(TableTimings::stock_tip_duration, [this] { StopPlayTipCardTransform(); });
          return;
        }
        nextRoutine = DelayInvoke(TableTimings::stock_tip_duration, [this, index, list, isAuto] {
          StopCurrentTransform();
          nextRoutine = DelayInvoke(TableTimings::tip_next_delay, [this, index, list, isAuto] {
            PlayTipCardTransform1(index + 1, list, isAuto);
          });
        });
      },
      isAuto);
}

void GameCardTip::DoPrompt(const Operation& plays, std::function<void()> onComplete, bool isAuto) {
  if (!gameScene || !tipLayer) return;
  for (std::size_t k = 0; k < plays.size(); ++k) {
    const CardTransform& ctf = plays[k];
    const bool last = k + 1 == plays.size();
    // Only the last transform carries the callback, so an operation that moves three cards reports
    // completion once, not three times.
    std::function<void()> done = last ? onComplete : nullptr;
    // A recycle has no single card to follow, so the stock glows instead of a ghost gliding.
    if (ComparerCtfList::IsWasteToStock(ctf)) {
      PlayStockFx(std::move(done));
      if (!isAuto) ShowPromptTxt(Localize(HintChoice::key_recycle));
      continue;
    }
    GameCard* card = gameScene->GetGameCard(ctf.id);
    if (!card) continue;
    CardTip& tip = CardTip::Create(world(), *tipLayer, glowSprite);
    tip.FromCard(*card);
    cardTips.push_back(&tip);
    if (!isAuto) {
      const CardTransform& head = plays.front();
      // The shown move is recognised by its first card and that card's destination. Found at index
      // 2 among five moves, it gives the numbers 3 and 5.
      const auto at = std::find_if(shiftList.begin(), shiftList.end(), [&](const Operation& o) {
        return !o.empty() && o.front().id == head.id && CardStatus::Same(o.front().to, head.to);
      });
      const bool draw = ctf.from.type == ParentType::Stock && ctf.to.type == ParentType::Waste;
      ShowPromptTxt(draw ? Localize(HintChoice::key_draw)
                         : FormatPrompt(Localize(HintChoice::key_shift),
                                        {static_cast<int>(at - shiftList.begin()) + 1,
                                         static_cast<int>(shiftList.size())}));
      tip.MoveTo(gameScene->ComputePos(ctf.to), std::move(done));
    } else {
      // An automatic hint flashes the ghost in place and writes no text.
      tip.Flash(TableTimings::tip_flash_step, false, std::move(done));
    }
  }
}

void GameCardTip::StopPlayTipCardTransform() {
  // The pending step goes first, so that it can't start another operation after the ghosts are
  // gone.
  nextRoutine = SafeStopRoutine(nextRoutine);
  for (CardTip* tip : cardTips) tip->DestroySelf();
  cardTips.clear();
  StopStockFx();
  HidePromptTxt();
  tipping = false;
}

void GameCardTip::StopCurrentTransform() {
  // The ghosts finish their own exit animation. Clearing the list at once means that later stops
  // and sprite updates no longer touch them.
  for (CardTip* tip : cardTips) tip->AnimateAndDie();
  cardTips.clear();
  StopStockFx();
  FadeOutPromptTxt();
}

void GameCardTip::StopCurrentTransformNow() {
  // Here the ghosts vanish without an exit animation, yet the prompt still fades.
  for (CardTip* tip : cardTips) tip->DestroySelf();
  cardTips.clear();
  StopStockFx();
  FadeOutPromptTxt();
}

Engine::GameObject* GameCardTip::PromptObject() const {
  if (promptGroup) return promptGroup->gameObject();
  return cardPromptTxt ? cardPromptTxt->gameObject() : nullptr;
}

void GameCardTip::ShowPromptTxt(const std::string& content) {
  if (!cardPromptTxt) return;
  // A fade still running would go on lowering the alpha of the new text and hide it at its end.
  // The alpha is then set back to 1, since the fade may have left it anywhere below.
  promptFade.Kill();
  cardPromptTxt->SetText(content);
  cardPromptTxt->SetAlpha(1);
  if (promptGroup) promptGroup->alpha = 1;
  PromptObject()->SetActive(true);
}

void GameCardTip::HidePromptTxt() {
  if (!PromptObject()) return;
  promptFade.Kill();
  PromptObject()->SetActive(false);
}

void GameCardTip::FadeOutPromptTxt() {
  Engine::GameObject* prompt = PromptObject();
  if (!prompt || !prompt->activeSelf()) return;
  promptFade.Kill();
  constexpr float fade = TableTimings::tip_fade_duration;
  // Without a group the text must exist, because PromptObject returned an object.
  promptFade = promptGroup ? Engine::TweenAlpha(*promptGroup, 0, fade)
                           : Engine::TweenFade(*cardPromptTxt, 0, fade);
  promptFade.OnComplete([this] { HidePromptTxt(); });
}

void GameCardTip::PlayStockFx(std::function<void()> onComplete) {
  if (!stockFxImg) {
    // With no image to animate the step counts as done at once, so the hint's sequence still moves
    // on.
    if (onComplete) onComplete();
    return;
  }
  StopStockFx();
  fadingImg = stockFxImg;
  fadingImg->gameObject()->SetActive(true);
  fadingImg->SetAlpha(0);
  fxSequence = world().tweens().CreateSequence(this);
  // Two glows, each fading in and out, so the callback comes after four times stock_tip_duration.
  for (const float alpha : {1.0f, 0.0f, 1.0f, 0.0f})
    fxSequence.Append(Engine::TweenFade(*fadingImg, alpha, TableTimings::stock_tip_duration));
  fxSequence.AppendCallback([this, onComplete = std::move(onComplete)] {
    if (fadingImg) fadingImg->gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
}

void GameCardTip::StopStockFx() {
  fxSequence.Kill();
  if (fadingImg) fadingImg->gameObject()->SetActive(false);
  fadingImg = nullptr;
}

void GameCardTip::UpdateCardTipSprite() {
  for (CardTip* tip : cardTips) tip->UpdateSprite();
}

}  // namespace Dev::Klondike
