/*
 * Folds the enabled groups from an object up through its parents into one state, starting from
 * fully visible and interactive; two nested alphas of 0.5 give 0.25.
 */
#include "CanvasGroup.h"

#include "GameObject.h"

namespace Engine {

CanvasGroupState CanvasGroup::Effective(const GameObject& object) {
  CanvasGroupState state;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    bool stop = false;
    for (const auto& component : o->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group == nullptr || !group->enabled()) continue;
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    // Tested after the whole object, so the ignoring group and its siblings still count.
    if (stop) break;
  }
  return state;
}

}  // namespace Engine
