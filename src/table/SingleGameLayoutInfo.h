// The tuning values of the table layout for one game kind. Set with the play screen's
// design; parentSize and bottomPanelHeight are filled when the play screen is created.
// Portrait cards fill the reference width; landscape foundations fill the reference height.
#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Dev::Klondike {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct BaseGameLayoutInfo {
  virtual ~BaseGameLayoutInfo() = default;
  Engine::Vector2 parentSize{1080, 1920};
};

struct SingleGameLayoutInfo : BaseGameLayoutInfo {
  // x: gap between columns (units); y, z: steps below a face-down and a face-up card, as
  // fractions of the card height.
  Engine::Vector3 cardOffset{12, 0.12f, 0.28f};
  Engine::Vector3 cardOffsetLand{12, 0.10f, 0.22f};
  Engine::Vector2 targetScreenSize{1080, 1920};
  Engine::Vector2 cardAspect{5, 7};
  float wasteCardOffset = 0.30f;
  float wasteCardOffsetLand = 0.20f;
  Vector4 padding{12, 24, 12, 24};  // left, top, right, bottom
  float topPanelHeight = 150;
  float bottomPanelHeight = 0;
  float tableauOffsetLand = 0;
  float foundationStockToTableausOffset = 36;
  float foundationLandOffset = 16;
};

}  // namespace Dev::Klondike
