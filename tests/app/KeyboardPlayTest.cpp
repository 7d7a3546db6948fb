// Keyboard play on the real game: the arrows walk the piles, Enter and Space pick up and put
// down through the moves a touch makes, Tab walks the buttons of the top dialog, the
// shortcuts use the tools; and no key reaches a card while the table is covered or busy.
#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AskExitDialog.h"
#include "CanvasController.h"
#include "GameDialogManager.h"
#include "KeyboardPlay.h"
#include "SettingDialog.h"
#include "TableKeyboard.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"

namespace Dev::Klondike::Testing {
namespace {

class KeyboardPlayTest : public AppFixture {
 protected:
  void SetUp() override {
    FirstDealRequest deal;
    deal.randomSeed = 3;
    ASSERT_TRUE(StartGame(deal));
    ASSERT_TRUE(Settle());
  }

  static PlayGameScene& Table() { return *Context().canvasController->playScene->playGameScene; }
  static TableKeyboard& Keys() { return *Table().keyboard; }
  static KlondikeGame& Game() { return *Context().klondikeGame; }
  static UI::GameDialogManager& Dialogs() { return *UI::GameDialogManager::Instance(); }
  static const KeyboardPlay& Router() {
    return *Context().canvasController->gameObject()->GetComponent<KeyboardPlay>();
  }
  bool Settle() {
    world->StepFrames(3);
    return StepUntil(
        [] { return Context().canvasController->IsTableIdle() && !Dialogs().IsAnimating(); });
  }
  void Press(const char* name) {
    const auto press = Engine::KeyPress::Parse(name);
    ASSERT_TRUE(press) << name;
    world->eventSystem().PressKey(*press);
    ASSERT_TRUE(Settle()) << name;
  }
  // Arrows towards the pile's place, the larger distance first, until the focus is on it.
  void FocusOn(ParentType type) {
    Press("down");  // the first arrow only shows the focus
    const BaseGameLayoutResolve& layout = *Table().layoutResolve;
    auto place = [&layout](ParentType pile) {
      if (IsTableauType(pile)) return layout.GetTableauPos(KlondikeGame::TableauIndex(pile));
      if (IsFoundationType(pile))
        return layout.GetFoundationPos(KlondikeGame::FoundationIndex(pile));
      return pile == ParentType::Waste ? layout.GetWastePos(0, 1) : layout.GetStockPos();
    };
    for (int i = 0; i < 20 && Keys().FocusedPile() != type; ++i) {
      const Engine::Vector3 to = place(type);
      const Engine::Vector3 at = place(Keys().FocusedPile());
      if (std::abs(to.y - at.y) > layout.cardSize.y / 2) {
        Press(to.y > at.y ? "up" : "down");
      } else {
        Press(to.x > at.x ? "right" : "left");
      }
    }
    ASSERT_EQ(Keys().FocusedPile(), type);
  }
  // A column's top card that may go onto another column's top card.
  static std::pair<Card*, Pile*> ColumnMove() {
    for (Pile& from : Game().tableaus) {
      for (Pile& to : Game().tableaus) {
        if (&from != &to && from.Top() && to.Top() && Card::IsTableauOrder(to.Top(), *from.Top()))
          return {from.Top(), &to};
      }
    }
    return {nullptr, nullptr};
  }
};

TEST_F(KeyboardPlayTest, PickUpAndPutDownMakesTheMoveADragMakes) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  const int moves = Game().MoveCount();
  FocusOn(card->parent->Type());
  Press("space");
  EXPECT_EQ(Keys().Picked(), card);
  FocusOn(target->Type());
  Press("enter");
  EXPECT_EQ(card->parent, target);
  EXPECT_EQ(Game().MoveCount(), moves + 1);
  EXPECT_EQ(Keys().Picked(), nullptr);
}

TEST_F(KeyboardPlayTest, PuttingACardBackTapsIt) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  FocusOn(card->parent->Type());
  Press("enter");
  Press("enter");  // a tap sends it to the one place it can go
  EXPECT_EQ(card->parent, target);
}

TEST_F(KeyboardPlayTest, EnterOnTheStockDrawsAndAnIllegalDropChangesNothing) {
  FocusOn(ParentType::Stock);
  const int stock = Game().stock.Count();
  Press("enter");
  EXPECT_EQ(Game().stock.Count(), stock - 1);
  EXPECT_EQ(Game().waste.Count(), 1);

  // The waste's card onto a foundation it does not start.
  const Card* drawn = Game().waste.Top();
  ASSERT_NE(drawn->rank, 1) << "the deal draws an ace first";
  FocusOn(ParentType::Waste);
  Press("space");
  FocusOn(ParentType::F1);
  const int moves = Game().MoveCount();
  Press("space");
  EXPECT_EQ(Game().waste.Top(), drawn);
  EXPECT_EQ(Game().MoveCount(), moves);
}

TEST_F(KeyboardPlayTest, EscapePutsAPickBackBeforeItGoesBack) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  const Pile* from = card->parent;
  const int moves = Game().MoveCount();
  FocusOn(from->Type());
  Press("space");
  ASSERT_EQ(Keys().Picked(), card);
  ASSERT_TRUE(Table().GetGameCard(*card)->IsSelected());

  world->eventSystem().PressBack();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Keys().Picked(), nullptr);
  EXPECT_FALSE(Table().GetGameCard(*card)->IsSelected());
  EXPECT_EQ(card->parent, from);
  EXPECT_EQ(Game().MoveCount(), moves);
  EXPECT_EQ(Keys().FocusedPile(), from->Type());
  EXPECT_TRUE(Keys().IsShown());
  EXPECT_FALSE(UI::AskExitDialog::IsDialogShowing()) << "the pick took the key";

  // Enter after the cancel picks again; it does not drop the old pick on the target.
  FocusOn(target->Type());
  Press("enter");
  EXPECT_EQ(card->parent, from);

  // With nothing picked the key is the back key again.
  Keys().CancelPick();
  world->eventSystem().PressBack();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(UI::AskExitDialog::IsDialogShowing());
}

TEST_F(KeyboardPlayTest, UpAndDownWalkAColumnsFaceUpRun) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  Card* under = target->Top();
  FocusOn(card->parent->Type());
  Press("enter");
  Press("enter");
  ASSERT_EQ(card->parent, target);  // a run of two face-up cards
  FocusOn(target->Type());
  Press("up");
  EXPECT_EQ(Keys().Depth(), 1);
  Press("space");
  EXPECT_EQ(Keys().Picked(), under) << "the run from the deeper card";
  Press("down");
  EXPECT_EQ(Keys().Depth(), 0);
  Press("up");
  Press("up");  // the card under the run is face down: on to the top row
  EXPECT_FALSE(IsTableauType(Keys().FocusedPile()));
}

TEST_F(KeyboardPlayTest, NoKeyReachesACardWhileTheTableIsCoveredOrBusy) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  FocusOn(card->parent->Type());
  const int moves = Game().MoveCount();

  ASSERT_NE(UI::SettingDialog::Build(), nullptr);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Keys().TakesKeys());
  for (const char* key : {"enter", "space", "h", "w", "s", "a", "ctrl+z"}) {
    Press(key);
    EXPECT_EQ(Dialogs().DialogNames(), std::vector<std::string>{"settingdialog"}) << key;
  }
  EXPECT_EQ(Keys().Picked(), nullptr);
  EXPECT_EQ(Game().MoveCount(), moves);
  EXPECT_EQ(Dialogs().GetDialogCount(), 1);
  Dialogs().OnBackPressed();
  ASSERT_TRUE(Settle());

  // The deal animation runs its cards: the keys wait for it.
  Table().DealAnimation();
  ASSERT_TRUE(StepUntil([] { return Table().IsBusy(); }, 120));
  EXPECT_FALSE(Keys().Activate());
  EXPECT_FALSE(Keys().Move(Engine::Key::Left));
}

TEST_F(KeyboardPlayTest, TabWalksOnlyTheTopDialogsButtonsAndEnterPressesOne) {
  ASSERT_NE(UI::SettingDialog::Build(), nullptr);
  ASSERT_TRUE(Settle());
  const Engine::GameObject* dialog = Dialogs().FindDialog("settingdialog")->gameObject();
  const std::size_t count = Engine::ButtonFocus::ReachableButtons(*world).size();
  ASSERT_GT(count, 1u);
  std::vector<const Engine::Button*> seen;
  for (std::size_t i = 0; i < count + 1; ++i) {
    Press("tab");
    const Engine::Button* focused = Router().Buttons()->Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->gameObject()->IsChildOf(dialog)) << focused->gameObject()->name();
    seen.push_back(focused);
  }
  EXPECT_EQ(seen.front(), seen.back()) << "Tab wraps round";
  Press("shift+tab");
  EXPECT_EQ(Router().Buttons()->Focused(), seen[count - 1]);

  // The dialog's close button, pressed by Enter.
  while (Router().Buttons()->Focused()->gameObject()->name() != "defaultCloseBtn") Press("tab");
  Press("enter");
  EXPECT_EQ(Dialogs().GetDialogCount(), 0);
  EXPECT_EQ(Router().Buttons()->Focused(), nullptr);  // its button went with it
}

TEST_F(KeyboardPlayTest, ShortcutsUseTheTools) {
  const auto [card, target] = ColumnMove();
  ASSERT_NE(card, nullptr);
  const Pile* from = card->parent;
  FocusOn(from->Type());
  Press("enter");
  Press("enter");
  ASSERT_EQ(card->parent, target);
  Press("ctrl+z");
  EXPECT_EQ(card->parent, from);
  Press("z");  // without Ctrl nothing
  EXPECT_EQ(card->parent, from);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
