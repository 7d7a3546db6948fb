/*
 * Fills static slots of the picture and victory dialog classes on construction and empties them on
 * destruction, so just one such object should exist at a time. Work the desktop sends back passes
 * through a gate shared with the bridge's callback; the gate can therefore outlive this object.
 */
#include "SightPictureServices.h"

#include "PicturesFolder.h"
#include "SightDetailsDialog.h"
#include "Sprite2Bitmap.h"
#include "VictoryDialog.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

namespace Dev::Klondike {

SightPictureServices::SightPictureServices(Engine::TaskQueue& mainLoop,
                                           Engine::TextureStore& textures)
    : gate(std::make_shared<MainLoopGate>()),
      bridge(Zara::Dev::PicturesFolder::Locate(),
             Zara::Dev::GnomeBackground([gate = gate](std::function<void()> action) {
               // The lock is held through Append, so the destructor cannot clear the queue between
               // the test and its use.
               std::lock_guard lock(gate->mutex);
               if (gate->queue) gate->queue->Append(std::move(action));
             })) {
  gate->queue = &mainLoop;
  if (bridge.Folder()) Engine::Log::Info("pictures go to " + bridge.Folder()->string());
  Sprite2Bitmap::textures = &textures;
  Sprite2Bitmap::bridge = &bridge;
  UI::VictoryDialog::showSightDetails = [](const Level& level) {
    // A level that belongs to no sight has no details to open.
    if (!level.parent) return;
    if (UI::SightDetailsDialog* details = UI::SightDetailsDialog::Build())
      details->SetSight(*level.parent);
  };
}

SightPictureServices::~SightPictureServices() {
  {
    std::lock_guard lock(gate->mutex);
    gate->queue = nullptr;
  }
  Sprite2Bitmap::textures = nullptr;
  Sprite2Bitmap::bridge = nullptr;
  UI::VictoryDialog::showSightDetails = nullptr;
}

void SightPictureServices::AddToReport(nlohmann::ordered_json& report) const {
  nlohmann::ordered_json saved = nlohmann::ordered_json::array();
  for (const auto& file : bridge.SavedFiles()) saved.push_back(file.string());
  report["saved"] = std::move(saved);
}

}  // namespace Dev::Klondike
