// The table controller: owns the 52 card objects and the pile frames, keeps them in step
// with the board, turns card events into the board's operations, and animates the table
// along every applied list of records (and the deal and the shuffle), telling the play
// screen when each animation begins and ends. Lives with the play screen. Main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "EasyBehaviour.h"
#include "GameCard.h"
#include "GameLayoutResolve.h"
#include "IGameSceneEventHandler.h"
#include "KlondikeGame.h"
#include "engine/AnimationCurve.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace Dev::Klondike {

class TableKeyboard;

class PlayGameScene : public Zara::Dev::EasyBehaviour, public IGameCardEventHandler {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PlayGameScene>(); }

  Engine::GameObject* cardPanel = nullptr;
  Engine::CanvasGroup* playGameCanvasGroup = nullptr;
  BaseGameLayoutResolve* layoutResolve = nullptr;
  KlondikeGame* klondikeGame = nullptr;
  IGameSceneEventHandler* gameSceneEventHandler = nullptr;
  std::array<Engine::RectTransform*, 4> foundationRtfs{};
  Engine::RectTransform* stockRtf = nullptr;
  std::array<Engine::RectTransform*, 3> wasteRtfs{};
  std::array<Engine::RectTransform*, 7> tableauRtfs{};
  std::array<GameCard*, KlondikeGame::kCardCount + 1> cardToGameCard{};  // by card id
  std::shared_ptr<const Engine::Sprite> rimLightSprite;  // the held card's highlight; optional
  Engine::AnimationCurve dealTweenCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::vector<GameCard*> gameCards;
  TableKeyboard* keyboard = nullptr;  // the arrows' focus and Enter's moves; made with the cards
  std::vector<std::pair<GameCard*, Engine::Tween>> cacheTweenList;
  Operation cacheRecover;

  // Told when a card lands on foundation i (the table's collect effect).
  std::function<void(int foundationIndex)> onFoundationLanding;
  // Services of the screen around the table; each optional.
  std::function<void(std::string_view soundName)> playSound;
  std::function<void()> onDealStart;  // the deal animation begins

  // Content and binding.
  void BuildContent();
  void MapCardAndGameCard(KlondikeGame& game);
  GameCard* GetGameCard(const Card& card) const;
  GameCard* GetGameCard(int id) const;
  std::vector<GameCard*> CardsToGameCards(const std::vector<Card*>& cards) const;
  void ShowAllCardAndUI(bool show, bool anim);
  // Some card of the table is still moving, turning, shaking or bouncing.
  bool AnyCardAnimating() const;
  // A finger holds a card or a card moves: laying the table out again now would tear a
  // card from the finger or from its path.
  bool IsBusy() const;

  // Asked, once the table is not busy, to lay the table out again for the size the
  // panel has taken (a resized window, a turned phone); answers false to be asked
  // again next frame. Without it the table keeps its first layout.
  std::function<bool(Engine::Vector2 size)> onPanelResize;

  // Layout without animation.
  Engine::Vector3 ComputePos(const Card& card) const;
  Engine::Vector3 ComputePos(const CardStatus& cardStatus) const;
  void LayoutFixedTransform();
  void UpdateCardsLayout(KlondikeGame& game);
  void UpdateCardsLayout() {
    if (klondikeGame) UpdateCardsLayout(*klondikeGame);
  }

  // Moves started by the play screen. An undo waits while cards fly to the stock or the
  // waste; the play screen pays for it once CanUndo holds.
  bool CanUndo() const;
  void Undo();
  bool RecycleUseWaste();

  // Animation.
  void AnimateToCurrentKlondikeGame(const Operation& transforms, bool undo);
  void DealAnimation();
  // Shows a shuffle the board has already made: the face-down cards gather at the stock
  // and go out to their new places.
  Engine::RoutineHandle Shuffle(std::function<void()> onComplete);
  void UpdateSibling(const Pile& cards);

  // Card events.
  void OnSelectChange(GameCard& src) override;
  void OnBeginDrag(GameCard& src, Engine::Vector3 delta) override;
  void OnDrag(GameCard& src, Engine::Vector3 delta) override;
  void OnUpWithDrag(GameCard& card) override;
  void OnUpWithNoDrag(GameCard& card) override;
  void OnCardMove(GameCard& gameCard, Engine::Vector3 pos, const Engine::Tween* tweener) override;

 protected:
  void LateUpdate() override;
  void OnDestroy() override { GameCard::ClearAnimationStatus(); }

 private:
  float ScreenPixelsPerUnit() const;
  void Sound(std::string_view name) const {
    if (playSound) playSound(name);
  }
  Engine::RectTransform* MakeFrame(const std::string& name, float alpha);
  Pile* FindDropTarget(GameCard& src) const;
  void ReturnRun(const std::vector<Card*>& run);
  void Refuse(GameCard& src, const std::vector<Card*>& run);
  void Play(Operation list);
  // The parts of one list's animation.
  void Dispatch(const Operation& work, const CardTransform& main, bool undo);
  void NormalToNormal(const Operation& transforms, bool undo);
  void AdjustWaste(const CardTransform* main);
  void ReAdjustWaste(const Card& card);
  void AdjustTableau(const Operation& transforms, const CardTransform& main);
  void ReSpace(ParentType type, const Operation& transforms);
  // Remembers an animation of the list being animated; its landing reports the list done.
  void TrackTween(GameCard* card, const Engine::Tween& tween);
  void FlipAllToStock(const Operation& work, bool bringStockFront);
  void UpdateShadows(ParentType type);
  Engine::Routine DealMove();
  Engine::Routine ShuffleRoutine(std::function<void()> onComplete);
  void SetCardsTouchable(bool touchable);
};

}  // namespace Dev::Klondike
