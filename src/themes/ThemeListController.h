// The theme list screen: every theme of the tour with its sights (locked ones behind a
// lock, pictures not downloaded yet as placeholders) and the choice of card faces and back.
// Refreshes a theme when its bundle arrives and a sight when it is unlocked; a tap on an
// open sight opens its full-screen view, or, while its picture is still on its way, leads
// to the map at that sight. Holds the bundles of the open themes and the
// face sets while it shows. Binds its children by name ("themeScroll/Content",
// "cardChoice"); borrows the card theme and the catalogue. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CardThemeChoice.h"
#include "GameEvents.h"
#include "ThemeList.h"

namespace Dev::Klondike {

class ThemeListController : public GameBehaviour {
 public:
  static constexpr const char* photos_coming =
      "The photos are being taken!We'll deliver them as soon as possible.Don't worry,just keep "
      "playing!";

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<ThemeListController>();
  }

  void Show();
  void Hide();
  bool IsShowing() const { return isShowing; }
  void OnSightClicked(const ThemeListItem& themeItem, const SightListItem& sightItem);

  // Set by the screen's builder.
  Engine::GameObject* canvas = nullptr;  // none: this object
  ThemeList* themeList = nullptr;
  CardThemeChoice* cardChoice = nullptr;
  GameTheme* gameTheme = nullptr;
  const Config* catalogue = nullptr;
  std::function<void(const Sight&)> showMapAt;         // hides the list, the map centred there
  std::function<void(const Sight&)> showSightDetails;  // the sight's full-screen view
  std::function<void()> onCardThemeChanged;            // the table redraws its cards
  std::vector<std::shared_ptr<const Engine::Sprite>> bgImgs;  // banners by background kind
  bool isShowing = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnThemeLoadedEvt(const Zara::Dev::Framework::ThemeLoadedEvt& event);
  void OnSightUnlockedEvt(const Zara::Dev::Framework::SightUnlockedEvt& event);
  void WireSightButtons();
  void HoldBundles();
  void LetGoBundles();

  bool started = false;
  std::vector<int> heldThemes;
};

}  // namespace Dev::Klondike
