// Seeded random changes to the tree, with tweens and routines bound to the objects being
// changed, checked after every frame. Meant to be run under the sanitizer build too.
#include "EngineFixture.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/WeakRef.h"

namespace EngineTest {
namespace {

// Moves its own rectangle from a routine and deactivates a random object now and then.
class Wanderer : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Wanderer>(); }
  Engine::Routine Walk() {
    for (int i = 0;; ++i) {
      // Waits of 1, 2, 3, 1... frames, so walks begun at different times resume in changing
      // combinations.
      co_await Engine::WaitFrames(1 + i % 3);
      // Touches the host after every wait, so it relies on the routine being stopped before its
      // object goes away.
      rectTransform().SetAnchoredPosition(rectTransform().anchoredPosition() + Vector2{1, 0});
    }
  }

 protected:
  // Runs again on each reactivation. Deactivating the object stops the earlier walk, so walks do
  // not pile up on one host.
  void OnEnable() override { StartRoutine(Walk()); }
};

// Checks each object against the rule that it is active in the hierarchy only if it and its parent
// are, and that each child points back to the parent listing it.
bool TreeIsSound(const GameObject& object, bool parentActive) {
  if (object.activeInHierarchy() != (object.activeSelf() && parentActive)) return false;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject* child = object.GetChild(i);
    if (child->parent() != &object || !TreeIsSound(*child, object.activeInHierarchy()))
      return false;
  }
  return true;
}

TEST_F(EngineFixture, RandomTreeChangesKeepTheTreeSound) {
  // The fixed seed repeats the same run, so a reported step number can be reached again.
  Engine::Random random(20240611);
  // Weak references, because steps destroy objects, often as part of a parent. Dead entries stay
  // in the list and read as null; pick tries 8 times and then falls back on the canvas.
  std::vector<Engine::WeakRef<GameObject>> objects{canvas};
  auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8; ++tries) {
      if (GameObject* o =
              objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))]
                  .Get()) {
        return o;
      }
    }
    return canvas;
  };
  for (int step = 0; step < 4000; ++step) {
    GameObject* a = pick();
    GameObject* b = pick();
    // Yields 0 to 7. Two of the eight values create an object and one destroys, so that the tree
    // tends to grow.
    switch (random.Range(0, 8)) {
      case 0:
      case 1: {
        GameObject* made = world.CreateObject("n" + std::to_string(step), a);
        if (random.Range(0, 3) == 0) made->AddComponent<Wanderer>();
        objects.emplace_back(made);
        break;
      }
      case 2:
        // The canvas is the root being checked and the fallback of pick, so it must survive.
        if (a != canvas) world.Destroy(a);
        break;
      case 3:
        // b may be a itself or lie below it; such a move must be refused without damage.
        if (a != canvas) a->SetParent(b, random.Range(0, 2) == 0);
        break;
      case 4:
        if (a != canvas) a->SetActive(!a->activeSelf());
        break;
      case 5:
        a->SetSiblingIndex(static_cast<std::size_t>(random.Range(0, 5)));
        break;
      case 6:
        // Later steps may destroy the target while the tween is still running on it.
        Engine::TweenAnchorPos(a->rectTransform(), {random.Range(-500.0f, 500.0f), 0},
                               random.Range(0.0f, 0.3f))
            .SetLoops(random.Range(-1, 3), Engine::LoopType::Yoyo);
        break;
      case 7:
        // Copies a whole subtree, perhaps into itself, so it runs only one time in four to limit
        // growth.
        if (a != canvas && random.Range(0, 4) == 0) world.Instantiate(*a, b);
        break;
    }
    // Up to eight changes pile up between frames, so they also meet each other's unfinished
    // effects.
    if (step % 8 == 0) {
      world.StepFrames(1);
      ASSERT_TRUE(TreeIsSound(*canvas, true)) << "after step " << step;
    }
  }
  world.StepFrames(30);
  EXPECT_TRUE(TreeIsSound(*canvas, true));
}

}  // namespace
}  // namespace EngineTest
