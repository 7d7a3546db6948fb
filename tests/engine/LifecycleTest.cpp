/*
 * Pins down the order in which the world calls a behaviour's hooks, and how objects are found,
 * copied, reordered, reparented and destroyed. Recorder components append each hook to the
 * fixture's log, and the tests compare that log with an exact sequence. Adding a component to an
 * active object already logs Awake and OnEnable, so tests clear the log before the phase they
 * examine. Once components inject an action into the middle of a frame's Update, which shows what
 * takes effect at once and what waits for a later point.
 */
#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"

namespace EngineTest {
namespace {

using Log = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
 protected:
  // Hands the recorder a pointer to the fixture's log, so all recorders in a test share one
  // sequence and their relative order can be checked.
  Recorder* Record(GameObject* object, const std::string& tag) {
    return object->AddComponent<Recorder>(&log, tag);
  }
};

// Runs an action from its Update, once.
class Once : public Engine::Behaviour {
 public:
  explicit Once(std::function<void()> what) : action(std::move(what)) {}
  std::function<void()> action;
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Once>(); }

 protected:
  void Update() override {
    // The action is emptied before it runs, so later updates find nothing to do. The local copy
    // keeps the function alive during the call, whatever the action does to this component.
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

TEST_F(LifecycleTest, ComponentOnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* a = world.CreateObject("A");
  Record(a, "a");
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  log.clear();
  world.StepFrames(2);
  EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// Waking completes Awake and OnEnable on the parent before the child gets either, and going to
// sleep runs the other way round.
TEST_F(LifecycleTest, ActivationRunsParentsFirstAndDeactivationChildrenFirst) {
  GameObject* parent = world.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("C", parent);
  Record(parent, "p");
  Record(child, "c");
  EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"c.OnDisable", "p.OnDisable"}));
  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, InactiveChildStaysAsleepWhenItsParentActivates) {
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C", parent);
  child->SetActive(false);
  Record(child, "c");
  // The child's own flag is off, so switching the parent off and on must not reach it, not even
  // with an Awake.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf() == false && child->activeInHierarchy() == false);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  GameObject* spawner = world.CreateObject("Spawner");
  // The new object wakes inside the running Update, but its Start, Update and LateUpdate all wait
  // for the next frame.
  spawner->AddComponent<Once>([&] { Record(world.CreateObject("New"), "n"); });
  world.StepFrames(1);
  EXPECT_EQ(log, (Log{"n.Awake", "n.OnEnable"}));
  log.clear();
  world.StepFrames(1);
  EXPECT_EQ(log, (Log{"n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourEnabledDuringUpdateStartsOnTheNextFrame) {
  GameObject* sleeper = world.CreateObject("Sleeper");
  Recorder* recorder = Record(sleeper, "s");
  recorder->SetEnabled(false);
  world.StepFrames(1);
  // Drops the Awake, OnEnable and OnDisable of the set-up; the frame just stepped added nothing,
  // as the recorder was disabled.
  log.clear();
  world.CreateObject("Waker")->AddComponent<Once>([&] { recorder->SetEnabled(true); });
  world.StepFrames(1);
  EXPECT_EQ(log, (Log{"s.OnEnable"}));
  log.clear();
  world.StepFrames(1);
  EXPECT_EQ(log, (Log{"s.Start", "s.Update", "s.LateUpdate"}));
  recorder->SetEnabled(false);
  // The second call changes nothing and so must not log another OnDisable.
  recorder->SetEnabled(false);
  EXPECT_EQ(log.back(), "s.OnDisable");
  EXPECT_EQ(std::count(log.begin(), log.end(), "s.OnDisable"), 1);
}

TEST_F(LifecycleTest, BehaviourDisabledByAnEarlierUpdateIsSkippedThatFrame) {
  GameObject* first = world.CreateObject("First");
  GameObject* second = world.CreateObject("Second");
  // First was created before Second and updates before it, so the action runs ahead of Second's
  // Update.
  first->AddComponent<Once>([&] { second->SetActive(false); });
  Record(second, "s");
  log.clear();
  world.StepFrames(1);
  // Start had already run for both objects before the first Update, which is why it appears
  // although Update and LateUpdate are skipped.
  EXPECT_EQ(log, (Log{"s.Start", "s.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C", parent);
  Record(parent, "p");
  Record(child, "c");
  world.StepFrames(1);
  log.clear();
  // A weak handle can be asked about the parent after its destruction, when the raw pointer may no
  // longer be used.
  Engine::WeakRef<GameObject> handle(parent);

  parent->AddComponent<Once>([&] {
    world.Destroy(parent);
    world.Destroy(parent);  // twice: no effect
    EXPECT_EQ(world.Find("P/C"), child) << "still in the tree during the frame";
  });
  world.StepFrames(1);
  // The Once sits behind the parent's recorder, so the request comes after p.Update, and the rest
  // of the frame still runs in full. At its end the whole subtree is disabled before any part of
  // it gets OnDestroy.
  EXPECT_EQ(log, (Log{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                      "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(world.Find("P"), nullptr);
  // A null pointer is accepted and ignored; the cast picks the overload for objects.
  world.Destroy(static_cast<GameObject*>(nullptr));
  world.StepFrames(1);
}

TEST_F(LifecycleTest, ObjectThatNeverWokeGetsNoOnDestroy) {
  GameObject* sleeper = world.CreateObject("Sleeper");
  sleeper->SetActive(false);
  Record(sleeper, "s");
  world.Destroy(sleeper);
  world.StepFrames(1);
  // Without an Awake there is nothing to undo, so neither OnDisable nor OnDestroy is called.
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* a = world.CreateObject("A");
  Recorder* recorder = Record(a, "a");
  log.clear();
  // Lookup and lifetime part here: GetComponent stops finding the recorder at once, while its
  // hooks run until the end of the frame.
  world.Destroy(recorder);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr)
      << "a component marked for destruction is not found";
  world.StepFrames(1);
  // Marked, not yet gone: it still takes part in this frame.
  EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.Find("A"), a);
  world.Destroy(&a->rectTransform());  // refused: the transform lives with its object
  world.StepFrames(1);
  EXPECT_EQ(&a->components().front()->rectTransform(), &a->rectTransform());
}

TEST_F(LifecycleTest, FindByPathRejectsMalformedPaths) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", a);
  GameObject* c = world.CreateObject("C", b);
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Each path segment must name a direct child of the object reached so far, so "C" alone fails
  // from A although C is a grandchild. An empty segment, whether leading, trailing or doubled,
  // makes the whole path fail.
  const Case cases[] = {{"B", b},        {"B/C", c},         {"", nullptr},
                        {"/B", nullptr}, {"B/", nullptr},    {"B//C", nullptr},
                        {"X", nullptr},  {"B/X/C", nullptr}, {"C", nullptr}};
  for (const Case& test : cases)
    EXPECT_EQ(a->Find(test.path), test.expected) << '"' << test.path << '"';
  EXPECT_EQ(world.Find("A/B/C"), c);
  EXPECT_EQ(world.Find("/A"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndWakesTheCopy) {
  GameObject* original = world.CreateObject("Template");
  original->rectTransform().SetSizeDelta({40, 60});
  GameObject* face = world.CreateObject("Face", original);
  face->AddComponent<Engine::Image>()->SetFillAmount(0.25f);
  GameObject* hidden = world.CreateObject("Hidden", original);
  hidden->SetActive(false);
  Record(original, "o");
  log.clear();

  GameObject* copy = world.Instantiate(*original, canvas);
  // These entries come from the copy: its recorder was cloned with the same tag and log pointer,
  // and the original's own entries were cleared above.
  EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable"}));
  ASSERT_NE(copy->Find("Face"), nullptr);
  EXPECT_NE(copy->Find("Face"), face);
  EXPECT_FLOAT_EQ(copy->Find("Face")->GetComponent<Engine::Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(copy->rectTransform().sizeDelta(), (Vector2{40, 60}));
  EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
  EXPECT_EQ(copy->parent(), canvas);

  copy->Find("Face")->GetComponent<Engine::Image>()->SetFillAmount(1.0f);
  EXPECT_FLOAT_EQ(face->GetComponent<Engine::Image>()->fillAmount(), 0.25f)
      << "copies are independent";

  // The target parent is part of the tree being copied, so the copy has to reflect the tree as it
  // was before the new object was attached, or it would go on copying itself.
  GameObject* nested = world.Instantiate(*original, face);  // into its own subtree
  EXPECT_EQ(world.Find("Template/Face/Template"), nested);
  EXPECT_EQ(nested->Find("Face")->childCount(), 0u) << "the copy does not contain itself";
}

TEST_F(LifecycleTest, SiblingOrderCanBeChangedAndIsClamped) {
  GameObject* parent = world.CreateObject("P");
  GameObject* a = world.CreateObject("a", parent);
  GameObject* b = world.CreateObject("b", parent);
  GameObject* c = world.CreateObject("c", parent);
  auto order = [&] {
    std::string names;
    for (std::size_t i = 0; i < parent->childCount(); ++i) names += parent->GetChild(i)->name();
    return names;
  };
  a->rectTransform().SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  // An index past the end is clamped to the last place, so "bca" becomes "bac".
  c->SetSiblingIndex(99);
  EXPECT_EQ(order(), "bac");
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cba");
  b->SetSiblingIndex(0);
  EXPECT_EQ(order(), "bca");
  EXPECT_EQ(a->GetSiblingIndex(), 2u);
}

TEST_F(LifecycleTest, ReparentingKeepsTheTreeSoundAndUpdatesActivation) {
  GameObject* off = world.CreateObject("Off");
  off->SetActive(false);
  GameObject* item = world.CreateObject("Item");
  GameObject* inner = world.CreateObject("Inner", item);
  Record(item, "i");
  log.clear();

  // Both calls must leave the tree untouched; a cycle would cut the objects off from the root and
  // make walks through the tree endless.
  inner->SetParent(inner);  // refused
  item->SetParent(inner);   // refused: would make a cycle
  EXPECT_EQ(inner->parent(), item);

  // Activation follows the new parent at once: moving under an inactive object disables the item,
  // and moving to the top level enables it again.
  item->SetParent(off);
  EXPECT_EQ(log, (Log{"i.OnDisable"}));
  EXPECT_FALSE(item->activeInHierarchy());
  item->SetParent(nullptr);
  EXPECT_TRUE(item->activeInHierarchy());
  EXPECT_EQ(world.Find("Item/Inner"), inner);
}

TEST_F(LifecycleTest, ParentWorldPositionCanStayWhenReparenting) {
  GameObject* left = Box("Left", {-200, 0}, {100, 100});
  GameObject* right = Box("Right", {300, 0}, {100, 100});
  GameObject* item = Box("Item", {10, 20}, {10, 10}, left);
  const Vector2 before = item->rectTransform().position();
  // The item stands at x = 540 - 200 + 10 = 350. To stay there under Right, centred at 840, its
  // anchored x has to become 350 - 840 = -490.
  item->SetParent(right, true);
  EXPECT_NEAR(item->rectTransform().position().x, before.x, 1e-3);
  EXPECT_NEAR(item->rectTransform().position().y, before.y, 1e-3);
  // Without keeping the world position, the anchored -490 is carried over unchanged and the item
  // moves on screen instead.
  item->SetParent(left, false);
  EXPECT_EQ(item->rectTransform().anchoredPosition(), (Vector2{-490, 20}));
}

}  // namespace
}  // namespace EngineTest
