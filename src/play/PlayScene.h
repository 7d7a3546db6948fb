// The play screen around the table: lays the table out for its panel, shows deals, runs
// the deal clock, hands every animated list of records to the game in progress, and runs
// the tools (hint, magic wand, shuffle, undo, automatic completion), paying for each with
// its count or its coin price. Receives the table's and the cards' notifications; carries
// a win through the victory dialog to the tour map, which the canvas plugs in. Main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AutoCompleteStep.h"
#include "EasyBehaviour.h"
#include "EatRaycasterView.h"
#include "GameCardTip.h"
#include "GameEvents.h"
#include "GameInProgress.h"
#include "GameLayoutResolve.h"
#include "GameUI.h"
#include "GameVFX.h"
#include "IGameSceneEventHandler.h"
#include "InsufficientCoinType.h"
#include "OpBarItem.h"
#include "PlayGameScene.h"
#include "PlaySceneSkin.h"
#include "VictoryDialog.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/WeakRef.h"

namespace Dev::Klondike {

class PlayScene : public Zara::Dev::EasyBehaviour,
                  public IGameSceneEventHandler,
                  public IGameCardEventHandler {
 public:
  static constexpr int magic_price = 200;
  static constexpr int shuffle_price = 200;
  static constexpr int hint_price = 100;
  static constexpr int undo_price = 50;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PlayScene>(); }

  KlondikeGame* klondikeGame = nullptr;
  PlayGameScene* playGameScene = nullptr;
  GameCardTip* cardTip = nullptr;
  GameVFX* gameVFX = nullptr;
  EatRaycasterView* eatRaycaster = nullptr;
  SingleGameLayoutInfo layoutInfo;
  GameLayoutResolve layoutResolve;
  PlaySceneSkin skin;
  IRandom* random = nullptr;
  const IBoardEncodeDecode* boardCodec = nullptr;  // decodes the levels' boards
  UI::GameUI* gameUI = nullptr;
  Engine::GameObject* cardPanel = nullptr;
  Engine::Button* magicBtn = nullptr;
  Engine::Button* shuffleBtn = nullptr;
  Engine::Button* hintBtn = nullptr;
  Engine::Button* undoBtn = nullptr;
  Engine::Button* autoCompleteBtn = nullptr;
  bool ignoreBottomBtns = false;  // a shuffle is animating
  bool usingMagic = false;        // a wand effect is playing
  // Sound events by the sound player's operation names ("deal", "ResetCollectBonus", ...).
  std::function<void(std::string_view)> playSound;
  std::function<std::string(std::string_view)> localize;
  float bannerRoom = 0.0f;  // kept free under the tool bar for the banner ad
  // The tour map, plugged in by the canvas: shown at a level's sight (none: the latest
  // level's), or running its sequence after a won level or after a newly reached sight.
  std::function<void(const Level* level)> showMap;
  std::function<void(const Level& current, const Level& next)> showAfterLevelComplete;
  std::function<void(const Level& current, const Level& next, float delay)> showAfterUnlockSight;
  static constexpr float plane_animation_duration = 5.0f;
  // The screen's layout for an orientation, built under this object (by the canvas).
  std::function<Engine::GameObject&(bool portrait)> loadLayout;
  // The banner's room for the screen's current size, asked again at every re-layout.
  std::function<float()> measureBannerRoom;
  // Open from the win until the way on is decided; none otherwise.
  Engine::WeakRef<UI::VictoryDialog> victoryDialog;
  bool hasShowInterstialAdOnWinDlg = false;
  bool hasShowRewardVideoOnWinDlg = false;
  bool levelAlreadyComplete = false;

  // Binds the screen to its layout (built under this object): the table goes into its card
  // panel, the controls are its game UI.
  void BuildContent(Engine::GameObject& layout, bool portrait, bool leftHand);
  void Show();
  void Hide();
  bool IsShowing() const { return isShowing; }
  // Lays the screen out again for a new panel size; false (ask again later) while a tool's
  // sequence moves the cards.
  bool Relayout(Engine::Vector2 size);
  // Shows the board as it stands, without animation.
  void DisplayGame();
  // The saved deal as it was left; its level is looked up again in the catalogue, and a
  // level the catalogue no longer holds leaves it a free deal.
  void RestoreGame();
  // Deals the level; false (nothing dealt) while cards move or the level cannot be dealt.
  bool NewGame(const Level& level);
  void ReplayCurrentGame();
  void OnNewGame(bool replay);
  void OnPauseBtn();
  // Leaves the deal for the map at its level's sight.
  void OnMap();
  void OnStockPosClick();
  // A won deal counts once: the player's counters, statistics, the tour, then the victory
  // dialog. Does nothing for a deal that is not won or was counted already.
  void CountWin();
  bool WinCounted() const { return winCounted; }
  void StartTimeRecord();
  void StopTimeRecord();
  bool RecordingTime() const { return !clock.IsEmpty(); }

  // Tools.
  void OnUndoBtn();
  void OnHintBtn();
  void OnMagicBtn();
  void OnShuffleBtn();
  void OnAutoComplete();
  void OnUseMagicWand();
  void OnUseShuffle();
  void OnUsePrompt();
  void DoPrompt(bool isAuto);
  bool IsAutoCompleting() const { return autoCompleting; }

  void OnCardTransformAnimationBegin(const Operation& transforms, bool undo) override;
  void OnCardTransformAnimationComplete(const Operation& transforms, bool undo) override;
  void OnUserOperate(bool correct) override;
  void OnDealCardAnimationComplete() override {}
  void OnSelectChange(GameCard& card) override;
  // The player switched hands: the piles and everything placed over them follow.
  void OnLeftHandChange(const Zara::Dev::Framework::LeftHandEvt&);
  void OnBeginDrag(GameCard& card, Engine::Vector3 delta) override;

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Engine::GameObject* SameGeometryLayer(const char* name);
  Engine::GameObject* PartOfLayout(Engine::GameObject& layout, const char* name);
  void WireButtons();
  void BuildTable();
  void ShowControls();
  void ShowMessage(const std::string& text) const;
  void ResolveLayout(Engine::Vector2 size);
  void Rebuild(bool portrait);
  // The table's look as the layout gives it: the pile places' tint, the stock glow's colour
  // when it has no picture, and how far the glow reaches beyond a card.
  struct TableDecor {
    Engine::Color pileTint = Engine::Color::White();
    Engine::Color stockGlow = Engine::Color::White();
    Engine::Vector2 stockGlowMargin{0, 0};
  };
  TableDecor ReadTableDecor(Engine::GameObject& layout) const;
  void BuildTableDecor();
  void PlaceOverPiles();
  void UpdateToolButtons();
  // An undo that cannot be used is greyed as well as refused.
  void SetUndoEnable(bool enable);
  // Takes one of the tool's count, else its price in coins; false when neither is there.
  static bool Charge(InsufficientCoinType type);
  static bool CanPay(InsufficientCoinType type);
  void OfferRewardVideo(InsufficientCoinType type);
  // No move left: the wand or a replay.
  void ShowGameFailDialog();
  void OnDialogEvent(const Zara::Dev::Framework::DialogEvent& e);
  void StopHint();
  // The board's game in progress: every operation, deal and tool use goes through it.
  GameInProgress Progress() const { return GameInProgress(*klondikeGame); }
  void Log(std::string_view line) const;
  void Sound(std::string_view name) const {
    if (playSound) playSound(name);
  }
  void RunWin();
  // True when the level was completed before.
  bool CompleteLevel();
  void ToShowVictoryDialog();
  void ShowVictoryDialog();
  void OnWinDlgBtnShowed();
  void OnWinDlgNewGame();
  void OnWinDlgRewardBtnClick();
  void DecideNextLevel();
  void ShowPlaneAnimation(const Level& current, const Level& next);
  void DismissVictoryDialog();
  Engine::Routine DealClock();
  Engine::Routine AutoComplete();
  void AdjustWasteInAutoComplete();
  void AnimateAutoCompleteStep(const AutoCompleteStep& step);
  void SetCardsTouchable(bool touchable);

  bool leftHand = false;
  bool winCounted = false;
  bool isShowing = false;
  TableDecor decor;
  Engine::GameObject* layoutRoot = nullptr;
  bool listeningDialogs = false;
  std::vector<std::pair<Engine::Button*, Engine::Action<>::Id>> wired;
  bool portrait = true;
  bool autoCompleting = false;
  Engine::RoutineHandle clock;
  Engine::RoutineHandle autoRoutine;
  Engine::RoutineHandle winDialogInterRoutine;
};

}  // namespace Dev::Klondike
