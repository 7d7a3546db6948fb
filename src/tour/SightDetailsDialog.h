// A sight shown full-screen: its large picture covering the screen whatever its shape,
// its title and story on a panel that a tap on the picture hides and shows, and buttons
// that save the picture to the album or set it as the wallpaper (after a question). The
// first time, a hint points at the wallpaper button. Holds the sight's theme bundle while it
// shows, and takes the picture once a bundle still downloading arrives. Binds its fields by name;
// the application plugs in the card theme. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "BaseDialog.h"
#include "GameEvents.h"
#include "GameTheme.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

namespace Dev::Klondike {
class Sight;
}

namespace Dev::Klondike::UI {

class SightDetailsDialog : public BaseDialog {
 public:
  static constexpr const char* bundle_name = "sightdetailsdialog";
  // The pictures' own shape, 9 : 16, at the size of the reference canvas.
  static constexpr Engine::Vector2 picture_reference{1080, 1920};

  // Plugged in by the application: the pictures (a sight's large one, else the theme's
  // placeholder).
  static inline GameTheme* gameTheme = nullptr;

  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<SightDetailsDialog>();
  }
  static SightDetailsDialog* Build() { return CreateDialog<SightDetailsDialog>(bundle_name); }

  void SetSight(const Sight& sight);
  void ShowWithFade(float duration);
  // A tap on the picture: the panel and the close button go, or come back.
  void OnSwitch();
  void OnSaveBtn();
  void OnSetWallpaperBtn();

  // The picture's size that covers a screen of that shape: the reference size enlarged by
  // the larger of the two ratios between the screen's shape and the picture's. It is
  // exact in units where the reference just fits the screen (its width on tall screens,
  // its height on wide ones).
  static Engine::Vector2 CoverSize(Engine::Vector2 screen);
  // The same in the dialog's own units, whatever the canvas's scaling.
  static Engine::Vector2 CoverSizeIn(Engine::Vector2 dialogSize);

  Engine::CanvasGroup* canvasGroup = nullptr;
  Engine::Image* img = nullptr;
  Engine::Button* btn = nullptr;
  Engine::GameObject* description = nullptr;
  Engine::Text* titleTxt = nullptr;
  Engine::Text* contentTxt = nullptr;
  Engine::Button* saveBtn = nullptr;
  Engine::Button* setWallpaperBtn = nullptr;
  Engine::GameObject* guideGO = nullptr;
  Engine::Button* guideBtn = nullptr;
  const Sight* sight = nullptr;
  bool showUI = true;
  bool showWithFade = false;
  float fadeInDuration = 0.3f;

 protected:
  void Awake() override;
  void Start() override;
  // The window may change shape while the view is open.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BindFields();
  void ShowPicture();
  void OnThemeLoaded(const Zara::Dev::Framework::ThemeLoadedEvt& event);
  void CoverScreen();
  std::string PictureName() const;

  Engine::Vector2 coveredSize{};
  std::optional<int> heldTheme;
};

}  // namespace Dev::Klondike::UI
