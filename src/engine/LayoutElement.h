// Size wishes of one object for the layout that places it (a list, a grid): minimum,
// preferred and flexible sizes (negative = not set), or left out of layout entirely.
// Data only. Main thread only.
#pragma once

#include "Component.h"

namespace Engine {

class LayoutElement : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return ClonedAs<LayoutElement>(); }

  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace Engine
