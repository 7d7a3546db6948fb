// Dialogs over bundles made in memory: a dialog layer with its manager and a bundle
// manager that holds the bundles a test offers. Shared by the dialog tests.
#pragma once

#include <memory>
#include <string>

#include "AssetBundleManager.h"
#include "BaseDialog.h"
#include "GameDialogManager.h"
#include "TestZip.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

class DialogBundles {
 public:
  class Host : public Engine::Behaviour {
   public:
    std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
  };

  explicit DialogBundles(Engine::World& world) {
    Engine::GameObject* layer = world.CreateObject("DialogLayer");
    host = layer->AddComponent<Host>();
    manager = layer->AddComponent<UI::GameDialogManager>();
    manager->parentTf = layer;
    bundles =
        std::make_unique<Zara::Dev::AssetBundleManager>(host, "/no/streaming/assets", "", nullptr);
    bundles->Setup("_GameBundles");
    UI::BaseDialog::bundleManager = bundles.get();
  }
  ~DialogBundles() { UI::BaseDialog::bundleManager = nullptr; }

  // A bundle of that name holding the layout as its template.
  bool Offer(const std::string& name, const std::string& layout) {
    auto bundle = Engine::BundleArchive::OpenMemory(
        EngineIoTest::MakeZip({{name + ".layout.json", layout}}), name);
    if (!bundle) return false;
    bundles->Put(name, std::move(bundle.Value()));
    return true;
  }

  Host* host = nullptr;
  UI::GameDialogManager* manager = nullptr;
  std::unique_ptr<Zara::Dev::AssetBundleManager> bundles;
};

// A button object of that name for a layout's children.
inline std::string ButtonJson(const std::string& name) {
  return R"({"name":")" + name + R"(","components":[{"type":"Image"},{"type":"Button"}]})";
}

}  // namespace Dev::Klondike::Testing
