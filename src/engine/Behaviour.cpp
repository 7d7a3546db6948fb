/*
 * Switches a behaviour on and off and passes its routines to the world's scheduler. enableCalled_
 * pairs the hooks, so OnEnable and OnDisable alternate however often the flag changes.
 */
#include "Behaviour.h"

#include "GameObject.h"
#include "Routine.h"
#include "RoutineScheduler.h"
#include "World.h"

namespace Engine {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* object = gameObject();
  // Off an active object only the flag is stored, and no hook runs from here.
  if (object == nullptr || !object->activeInHierarchy() || IsDestroyRequested()) return;
  if (enabled && !enableCalled_) {
    // The flag and the registration change before the hook, so a hook that calls SetEnabled again
    // finds the state already up to date.
    enableCalled_ = true;
    world().RegisterEnabled(*this);
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    world().UnregisterEnabled(*this);
    OnDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (gameObject() == nullptr) return {};
  return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (gameObject() != nullptr) world().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (gameObject() != nullptr && routineCount_ > 0) world().routines().StopAllOf(*this);
}

}  // namespace Engine
