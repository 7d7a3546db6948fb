// What the table tells the play screen: an animation of applied records begins or ends,
// a tap or drop was accepted or refused, the deal animation ended.
#pragma once

#include "CardTransform.h"

namespace Dev::Klondike {

class IGameSceneEventHandler {
 public:
  virtual ~IGameSceneEventHandler() = default;
  // The records are about to be animated; the scoring pushes and scores them here.
  virtual void OnCardTransformAnimationBegin(const Operation& transforms, bool undo) = 0;
  // One animation of those records has landed (once per moving card).
  virtual void OnCardTransformAnimationComplete(const Operation& transforms, bool undo) = 0;
  virtual void OnUserOperate(bool correct) = 0;
  virtual void OnDealCardAnimationComplete() = 0;
};

}  // namespace Dev::Klondike
