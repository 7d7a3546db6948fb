// Every event that travels on the bus. Events without fields only say that something
// changed; receivers read the new state from its owner. Catalogue records are borrowed
// pointers into the level catalogue, which lives for the whole run.
#pragma once

#include <string>

#include "EventBusEx.h"

namespace Dev::Klondike {
class Level;
class Sight;
class Theme;
}  // namespace Dev::Klondike

namespace Zara::Dev::Framework {

struct CoinCountUpdateEvt : EventBase {};
struct MagicCountUpdateEvt : EventBase {};
struct ShuffleCountUpdateEvt : EventBase {};
struct HintCountUpdateEvt : EventBase {};
struct UndoCountUpdateEvt : EventBase {};
struct IntelligenceUpdateEvt : EventBase {};
struct SoundEffectEvt : EventBase {};
struct LeftHandEvt : EventBase {};
struct LanguageUpdateEvt : EventBase {};
struct ScreenSafeAreaChangeEvt : EventBase {};
struct RemoveAllAdEvt : EventBase {};

struct LevelCompleteEvt : EventBase {
  ::Dev::Klondike::Level* level = nullptr;
};
struct LevelUnlockedEvt : EventBase {
  ::Dev::Klondike::Level* level = nullptr;
};
struct SightUnlockedEvt : EventBase {
  ::Dev::Klondike::Sight* sight = nullptr;
};
struct ThemeCompleteEvt : EventBase {
  ::Dev::Klondike::Theme* theme = nullptr;
};
struct ShowSightItemPopupEvt : EventBase {
  ::Dev::Klondike::Sight* sight = nullptr;
};
struct ThemeLoadedEvt : EventBase {
  int themeId = 0;
};

// Published through one shared instance refilled before each dispatch: receivers must
// not keep it.
struct DialogEvent : EventBase {
  bool showDialog = false;
  int dialogCount = 0;
  std::string dialogName;

  static DialogEvent& shared() {
    static DialogEvent instance;
    return instance;
  }
};

// Blocks (true) or releases (false) touch input on the whole screen.
struct EatRaycasterEvt : EventBase {
  bool eat = false;

  static EatRaycasterEvt& shared() {
    static EatRaycasterEvt instance;
    return instance;
  }
  EatRaycasterEvt& SetEat(bool value) {
    eat = value;
    return *this;
  }
  static void DispatchEvt(bool value) { EventBusEx::Instance().Dispatch(shared().SetEat(value)); }
};

}  // namespace Zara::Dev::Framework
