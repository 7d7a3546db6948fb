// One card on the screen: draws its model card's face or back with a shadow and a
// highlight, runs its own animations (moves, stock/waste flips, deal, turn, refusal shake,
// shuffle bounce), tells from its live animations whether the table is busy, and turns
// touches on it into card events. Holds no rules. Lives as long as the play screen; rebound to a
// model card on every displayed deal. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EasyBehaviour.h"
#include "ICardPictures.h"
#include "IGameCardEventHandler.h"
#include "TableTimings.h"
#include "engine/AnimationCurve.h"
#include "engine/Image.h"
#include "engine/PointerHandlers.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Dev::Klondike {

class Card;

class GameCard : public Zara::Dev::EasyBehaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
 public:
  static inline Engine::AnimationCurve dealTweenCurve;
  static inline GameCard* currentProcessingGameCard = nullptr;
  // The current theme's pictures; set by the table when the theme is loaded.
  static inline ICardPictures* pictures = nullptr;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GameCard>(); }

  Card* card = nullptr;
  Engine::Image* cardImg = nullptr;
  Engine::Image* rimLightImg = nullptr;
  Engine::Image* shadowImg = nullptr;
  std::vector<IGameCardEventHandler*> gameCardEventHandlers;
  Engine::Tween moveTween;
  Engine::Tween flipTween;
  Engine::Tween shakeTween;
  bool drag = false;
  bool ignoreNextPointerAction = false;
  Engine::Vector2 downPosition;

  // Pictures.
  void UpdateSprite();
  void SetFaceUpSprite();
  void SetBackSprite();
  void UpdateFace();

  // Placement and drawing order.
  void SetSize(Engine::Vector2 size);
  void SetPos(Engine::Vector3 pos);
  void Move(Engine::Vector3 delta);
  void SetAsLastSibling();
  void SetAlpha(float value);
  bool Intersect(const GameCard& other) const;
  bool Intersect(const Engine::RectTransform& other) const;

  // Shadow and highlight.
  void SetRimLightSprite(std::shared_ptr<const Engine::Sprite> sprite);
  void UpdateShadow();
  void ShowShadow(bool show);
  void StartSelect();
  void EndSelect();
  bool IsSelected() const;
  void ClearAnimationEffect() { EndSelect(); }

  static bool IsProcessingGameCard() { return currentProcessingGameCard != nullptr; }
  // Cards flying to the stock or shaking, and cards flying to the waste. Worked out from the
  // animations still alive, so a stopped one stops counting at once.
  static int moving_card_count();
  static int flipping_to_waste_card_count();
  // Forgets the card under the finger (the counts need no reset: they follow the animations).
  static void ClearAnimationStatus();

  // Animations; the four moves return none when the card already stands at pos.
  Engine::Tween NormalMoveTo(Engine::Vector3 pos, bool undo, bool autoComplete);
  Engine::Tween MsMoveTo(Engine::Vector3 pos, bool undo);
  Engine::Tween FlipMoveToWaste(Engine::Vector3 pos);
  Engine::Tween FlipMoveToStock(Engine::Vector3 pos);
  Engine::Tween DealTo(Engine::Vector3 pos);
  void AnimateFaceUp(float delay);
  void PlayIncorrectOperateAnimation();
  Engine::Tween Shuffle();
  // Runs step once the given move, flip or shake of this card has ended, landed or stopped
  // (never when the card itself is gone).
  void OnLanded(const Engine::Tween& tween, std::function<void()> step);

  // Touches.
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool AnimationOnRect() const;
  bool AtPos(Engine::Vector3 pos) const;
  bool Eligible() const;
  bool DragRefused() const;
  Engine::Tween Flip(Engine::Vector3 pos, bool toWaste);
  void ReportMove(Engine::Vector3 pos, const Engine::Tween* tween);
  void ReportMoveComplete();
  void WatchEnd(Engine::Tween& slot);
  void Landed(const Engine::Tween& tween);

  std::vector<std::pair<Engine::Tween, std::function<void()>>> landingSteps;
  bool flipsToWaste = false;  // the way flipTween flies

  static inline std::vector<GameCard*> liveCards;  // every card object awake
};

}  // namespace Dev::Klondike
