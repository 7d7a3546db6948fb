// Shows one hint on the table: picks the candidate with the rules' hint choice, then
// either glides ghost copies of the cards to where they would land or makes the stock
// glow, and writes the prompt under the table. Removes itself at once when the player does
// anything. Never changes the board. Owned by the play screen. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CardTip.h"
#include "CardTransform.h"
#include "EasyBehaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RoutineHandle.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace Dev::Klondike {

class KlondikeGame;
class PlayGameScene;

class GameCardTip : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameCardTip>(); }

  KlondikeGame* klondikeGame = nullptr;
  PlayGameScene* gameScene = nullptr;      // card objects and their places
  Engine::GameObject* tipLayer = nullptr;  // ghosts live here, in card-panel units
  Engine::Image* stockFxImg = nullptr;
  Engine::Text* cardPromptTxt = nullptr;
  // Optional: the prompt's plate with the text inside; shown, hidden and faded as one.
  Engine::CanvasGroup* promptGroup = nullptr;
  std::shared_ptr<const Engine::Sprite> glowSprite;
  // The language table's text for a key; the key itself without one.
  std::function<std::string(std::string_view key)> localize;
  std::vector<CardTip*> cardTips;
  Engine::Sequence fxSequence;
  Engine::Image* fadingImg = nullptr;
  std::vector<Operation> shiftList;
  Engine::RoutineHandle nextRoutine;

  void PlayTipCardTransform(int index, const std::vector<Operation>& list, bool isAuto);
  void PlayTipCardTransform1(int index, std::vector<Operation> list, bool isAuto);
  void DoPrompt(const Operation& plays, std::function<void()> onComplete, bool isAuto);
  void StopPlayTipCardTransform();
  void StopCurrentTransform();
  void StopCurrentTransformNow();
  void ShowPromptTxt(const std::string& content);
  void HidePromptTxt();
  void FadeOutPromptTxt();
  void PlayStockFx(std::function<void()> onComplete);
  bool IsTipping() const { return tipping; }
  void UpdateCardTipSprite();
  static std::string ToRankStr(int rank);
  // "Shift {0}/{1}" with its numbers; bad placeholders are left as written.
  static std::string FormatPrompt(std::string text, const std::vector<int>& args);

 private:
  std::string Localize(std::string_view key) const {
    return localize ? localize(key) : std::string(key);
  }
  void StopStockFx();
  Engine::GameObject* PromptObject() const;
  bool tipping = false;
  Engine::Tween promptFade;
};

}  // namespace Dev::Klondike
