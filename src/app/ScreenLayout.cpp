/*
 * Takes the bundle manager and layout options that the dialogs share and has a LayoutLoader build
 * one file under parent. UI::BaseDialog::bundleManager must therefore be set before the first
 * screen is built; while it is null, the result is the missing bundle error.
 */
#include "ScreenLayout.h"

#include <string>

#include "AssetBundleManager.h"
#include "BaseDialog.h"
#include "engine/Log.h"

namespace Dev::Klondike {

Engine::GameObject* LoadScreenLayout(Engine::GameObject& parent, std::string_view file,
                                     std::string_view what,
                                     const std::function<void(Engine::LayoutLoader&)>& readers) {
  Zara::Dev::AssetBundleManager* bundles = UI::BaseDialog::bundleManager;
  Zara::Dev::Bundle* bundle = bundles ? bundles->LoadBundle(screens_bundle) : nullptr;
  if (!bundle) {
    Engine::Log::Error(std::string(what) + ": no " + screens_bundle + " bundle");
    return nullptr;
  }
  Engine::LayoutOptions options = UI::BaseDialog::layoutOptions;
  // Set on a copy, so the dialogs keep their own default bundle.
  options.defaultBundle = screens_bundle;
  Engine::LayoutLoader loader(parent.world(), options);
  // Must come before the load, which needs the registered components.
  if (readers) readers(loader);
  auto built = loader.LoadAsset([bundle](std::string_view path) { return bundle->Read(path); },
                                file, &parent);
  if (!built) {
    Engine::Log::Error(std::string(what) + " cannot be built: " + built.Error());
    return nullptr;
  }
  return built.Value();
}

}  // namespace Dev::Klondike
