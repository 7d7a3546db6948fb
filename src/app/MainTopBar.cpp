#include "MainTopBar.h"

#include <string>

#include "BaseDialog.h"
#include "CanvasController.h"
#include "GameContext.h"
#include "ScreenAdaptPanel.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr const char* kBundle = "screens";
constexpr const char* kLayout = "topbar.layout.json";

Engine::GameObject* LoadLayout(Engine::GameObject& canvas) {
  GameContext* context = GameContext::Instance();
  Zara::Dev::Bundle* bundle =
      context && context->assetBundleManager ? context->assetBundleManager->Get(kBundle) : nullptr;
  if (!bundle) return nullptr;
  Engine::LayoutOptions options = UI::BaseDialog::layoutOptions;
  options.defaultBundle = kBundle;
  Engine::LayoutLoader loader(canvas.world(), options);
  auto built = loader.LoadAsset([bundle](std::string_view path) { return bundle->Read(path); },
                                kLayout, &canvas);
  if (!built) {
    Engine::Log::Error(std::string("the top bar cannot be built: ") + built.Error());
    return nullptr;
  }
  return built.Value();
}

Engine::Button* CornerButton(const Engine::GameObject& bar, const char* name) {
  Engine::GameObject* object = bar.FindChild(name);
  Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button) Engine::Log::Warn(std::string("the top bar has no ") + name);
  return button;
}

}  // namespace

void BuildMainTopBar(Engine::GameObject& canvas, const Adaptive::AdaptiveMgr* adaptive,
                     CanvasController& controller) {
  Engine::GameObject* bar = LoadLayout(canvas);
  if (!bar) {
    bar = canvas.world().CreateObject("gameUI", &canvas);
    Engine::Log::Warn(std::string("the top bar shows nothing: no layout ") + kLayout);
  }
  // The corners keep clear of a notch or a rounded screen corner.
  auto* safePanel = bar->AddComponent<Adaptive::ScreenAdaptPanel>();
  safePanel->safeAreaRtf = &bar->rectTransform();
  safePanel->adaptive = adaptive;
  controller.exitBtn = CornerButton(*bar, "exitBtn");
  controller.themeBtn = CornerButton(*bar, "themeBtn");
  controller.settingBtn = CornerButton(*bar, "settingBtn");
  controller.gameUI = bar;
}

}  // namespace Dev::Klondike
