// Routes pointer input to the topmost touch target under each finger: press, potential
// drag, drag start (past a threshold), drag, release, click, end of drag. Input arrives
// through the injection calls (from a window back end or a test), is queued, and is
// delivered at the start of the next frame, in order. The mouse is finger 0. The back key
// and the other keys are inputs too, delivered in the same order. Holds only weak handles to the
// objects a finger is on. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Action.h"
#include "KeyPress.h"
#include "PointerEventData.h"
#include "Vector2.h"
#include "WeakRef.h"

namespace Engine {

class GameObject;
class World;

class EventSystem {
 public:
  static constexpr float defaultDragThreshold = 10.0f;  // pixels

  explicit EventSystem(World& world) : world_(world) {}

  // Injection; screen pixels with the origin at the lower-left corner.
  void PointerDown(int pointerId, Vector2 screenPoint);
  void PointerMove(int pointerId, Vector2 screenPoint);
  void PointerUp(int pointerId, Vector2 screenPoint);
  // The finger left without a release (window lost focus): no click.
  void PointerCancel(int pointerId);
  void PressBack();
  // Any key but the back key; told to onKey, also while pointer input is off.
  void PressKey(KeyPress press);

  // Test conveniences: queue a whole gesture for the next frame.
  void Tap(Vector2 screenPoint, int pointerId = 0);
  void TapCenterOf(const GameObject& object, int pointerId = 0);
  void Drag(Vector2 from, Vector2 to, int steps, int pointerId = 0);

  bool enabled = true;  // false drops all pointer input
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

  // Fingers down right now (as of the events delivered so far).
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  bool backPressedThisFrame() const { return backPressed_; }
  // Told first of the back key; a listener that acts on it calls UseUpBack, and then the
  // frame's back press is gone (nothing else goes back with it).
  Action<> onBackKey;
  void UseUpBack() { backPressed_ = false; }
  Action<const KeyPress&> onKey;
  // A finger pressed, a key or the back key, delivered or not (pointer input off): the
  // player is there. Moves are not told, so a listener may do real work.
  Action<> onPlayerInput;

  // Topmost target at a screen point (null when none): drawing order, blocking groups,
  // masks and touch filters taken into account.
  GameObject* Raycast(Vector2 screenPoint) const;

  // Called by the world once per frame.
  void Process();

 private:
  enum class InputKind : std::int32_t { Down = 0, Move = 1, Up = 2, Cancel = 3, Back = 4, Key = 5 };
  struct InputEvent {
    InputKind kind;
    int pointerId;
    Vector2 position;
    KeyPress keyPress{};
  };
  struct Finger {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    WeakRef<GameObject> rawPress;
    WeakRef<GameObject> press;
    WeakRef<GameObject> click;
    WeakRef<GameObject> drag;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
  };

  void HandleDown(int pointerId, Vector2 position);
  void HandleMove(Finger& finger, Vector2 position);
  void HandleUp(int pointerId, Vector2 position, bool cancelled);
  Finger* FindFinger(int pointerId);
  PointerEventData MakeData(const Finger& finger, GameObject* current) const;

  World& world_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> processing_;
  std::vector<Finger> fingers_;
  float dragThreshold_ = defaultDragThreshold;
  bool backPressed_ = false;
};

}  // namespace Engine
