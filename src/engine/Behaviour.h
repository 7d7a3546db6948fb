// A component with an enabled flag and the lifecycle hooks (order and rules are written
// down in GameObject.h). Hosts routines: a behaviour's routines stop when its object
// leaves the active hierarchy or the behaviour is destroyed. Main thread only.
#pragma once

#include <cstdint>

#include "Component.h"
#include "RoutineHandle.h"

namespace Engine {

class Routine;

class Behaviour : public Component {
 public:
  Behaviour() { AddTrait(ComponentTrait::Behaviour); }
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; returns an empty handle when the
  // object is not active in the hierarchy (such a routine would never resume).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  // Once, when the object first becomes active in the hierarchy (or on AddComponent).
  virtual void Awake() {}
  // Each time the behaviour becomes enabled on an active object.
  virtual void OnEnable() {}
  // Once, before the first Update this behaviour takes part in.
  virtual void Start() {}
  // Every frame while enabled and active.
  virtual void Update() {}
  // Every frame after all Updates, routines and tweens.
  virtual void LateUpdate() {}
  // Each time it stops being enabled and active (also before OnDestroy).
  virtual void OnDisable() {}
  // Once, when destroyed at the end of the frame, if Awake was called.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  std::int32_t updateSlot_ = -1;  // index in the world's update list
  std::int32_t routineCount_ = 0;
};

}  // namespace Engine
