/*
 * Both classes keep one object across scene loads and differ in which one wins: the first or the
 * newest.
 */
#include "PersistentSingleton.h"

namespace Zara::Dev {

void KeepFirstObject::Awake() {
  if (instance) {
    world().Destroy(gameObject());
    return;
  }
  instance = gameObject();
  world().DontDestroyOnLoad(gameObject());
}

void KeepFirstObject::OnDestroy() {
  // A destroyed duplicate must not clear the surviving first object.
  if (instance == gameObject()) instance = nullptr;
}

void KeepLastLiveObject::Awake() {
  ++liveCount;
  if (instance) world().Destroy(instance);
  instance = gameObject();
  world().DontDestroyOnLoad(gameObject());
}

void KeepLastLiveObject::OnDestroy() {
  --liveCount;
  // A replaced object that is destroyed late leaves the newer instance in place.
  if (liveCount <= 0 || instance == gameObject()) instance = nullptr;
}

}  // namespace Zara::Dev
