// Asks the interface camera for a depth texture beside its picture, for effects that read
// depth. Our renderer draws the interface without depth, so there is nothing to ask for:
// the request is only noted. Lives with the play screen's canvas.
#pragma once

#include "EasyBehaviour.h"

namespace Dev::Klondike {

class CameraSetup : public Zara::Dev::EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CameraSetup>(); }

  bool depthTextureRequested = false;

 protected:
  void Awake() override { depthTextureRequested = true; }
};

}  // namespace Dev::Klondike
