/*
 * Loads a registered two-step scene both ways, spread over frames and all at once, and checks what
 * happens to the scene it replaces. The fixture registers the builder; Recorder components write
 * their lifecycle calls to the shared log, which gives the exact order of teardown, activation and
 * first update. Asking for a name that was not registered must leave the current scene alone.
 */
#include "EngineFixture.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WeakRef.h"

namespace EngineTest {
namespace {

using Log = std::vector<std::string>;

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    world.sceneManager().Register("Home", [this](Engine::SceneBuild& build) {
      build.CreateRoot("HomeRoot")->AddComponent<Recorder>(&log, "home");
      // Queues a second build step. It holds build by reference, so the build object has to live
      // until the last step has run.
      build.Then(
          [this, &build] { build.CreateRoot("Later")->AddComponent<Recorder>(&log, "later"); });
    });
  }
};

TEST_F(SceneTest, AsyncLoadBuildsOverFramesHoldsActivationThenReplacesTheScene) {
  GameObject* old = world.CreateObject("OldRoot");
  old->AddComponent<Recorder>(&log, "old");
  GameObject* kept = world.CreateObject("Kept");
  kept->AddComponent<Recorder>(&log, "kept");
  world.DontDestroyOnLoad(kept);
  world.StepFrames(1);
  // Drops what old and kept logged while starting up.
  log.clear();

  auto load = world.sceneManager().LoadSceneAsync("Home");
  ASSERT_NE(load, nullptr);
  // Set before any frame is stepped; otherwise the load could finish and swap the scenes by
  // itself.
  load->allowSceneActivation = false;
  world.StepFrames(1);
  // Building fills the first 0.9 of the progress: one of two steps done gives 0.9 / 2 = 0.45. The
  // rest is reached on activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  EXPECT_EQ(world.Find("HomeRoot"), nullptr) << "a loading scene is not live";
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.Find("OldRoot"), old);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "home.Awake") == log.end());

  int completed = 0;
  load->completed.Add([&] { ++completed; });
  load->allowSceneActivation = true;
  // From here the log holds the activation frame alone, so it can be compared whole.
  log.clear();
  world.StepFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  // Activation happens before the frame's Starts, so the new scene updates at once.
  EXPECT_EQ(log,
            (Log{"old.OnDisable", "old.OnDestroy", "home.Awake", "home.OnEnable", "later.Awake",
                 "later.OnEnable", "home.Start", "later.Start", "kept.Update", "home.Update",
                 "later.Update", "kept.LateUpdate", "home.LateUpdate", "later.LateUpdate"}));
  EXPECT_EQ(world.Find("Kept"), kept) << "persistent objects survive";
  EXPECT_EQ(world.activeScene().name(), "Home");
}

TEST_F(SceneTest, UnknownScenesChangeNothing) {
  EXPECT_FALSE(world.sceneManager().LoadScene("Nowhere"));
  EXPECT_EQ(world.sceneManager().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(world.Find("Canvas"), canvas);
}

TEST_F(SceneTest, SynchronousLoadRunsEveryStepAtOnce) {
  // A weak reference can be asked about the canvas after the load has destroyed it, when the raw
  // pointer may no longer be used.
  Engine::WeakRef<GameObject> oldCanvas(canvas);
  ASSERT_TRUE(world.sceneManager().LoadScene("Home"));
  EXPECT_NE(world.Find("HomeRoot"), nullptr);
  EXPECT_NE(world.Find("Later"), nullptr);
  EXPECT_EQ(oldCanvas.Get(), nullptr);
}

}  // namespace
}  // namespace EngineTest
