/*
 * Puts a bar under the canvas and leaves the controller holding pointers to it and to three of its
 * buttons. If the layout gives nothing, an empty object stands in, so the controller still
 * receives a bar, but all three button pointers are then null.
 */
#include "MainTopBar.h"

#include <string>

#include "CanvasController.h"
#include "ScreenAdaptPanel.h"
#include "ScreenLayout.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr const char* kLayout = "topbar.layout.json";

// Null when the child is absent or carries no Button; both cases log the same warning and the
// caller stores the null.
Engine::Button* CornerButton(const Engine::GameObject& bar, const char* name) {
  Engine::GameObject* object = bar.FindChild(name);
  Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button) Engine::Log::Warn(std::string("the top bar has no ") + name);
  return button;
}

}  // namespace

void BuildMainTopBar(Engine::GameObject& canvas, const Adaptive::AdaptiveMgr* adaptive,
                     CanvasController& controller) {
  Engine::GameObject* bar = LoadScreenLayout(canvas, kLayout, "the top bar");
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
