// The splash bar: the theme's bundles fill it to 0.9, the home scene's load (held until
// the bar is full) fills the rest in steps, and the new scene shows only once it is at 1.
#include "AppFixture.h"
#include "SplashSceneScript.h"
#include "engine/Scene.h"

namespace Dev::Klondike::Testing {
namespace {

using SplashTest = AppFixture;

TEST_F(SplashTest, BarFollowsTheBundlesThenTheHeldSceneLoad) {
  SceneAssets scenes;
  RegisterScenes(world->sceneManager(), scenes);
  // A home scene that takes twenty frames to build.
  world->sceneManager().Register(AppContext::home_scene, [](Engine::SceneBuild& build) {
    build.CreateRoot("Marker");
    for (int i = 0; i < 20; ++i) build.Then([] {});
  });
  world->sceneManager().LoadScene(AppContext::splash_scene);
  const auto* script =
      world->activeScene().FindRoot("SplashCanvas")->GetComponent<SplashSceneScript>();
  ASSERT_NE(script, nullptr);
  const Engine::Image* bar = script->progressSlider;
  std::vector<float> targets;
  float lastFill = 0;
  bool loadStartedBeforeBundlesDone = false;
  for (int frame = 0; frame < 600 && world->activeScene().name() != AppContext::home_scene;
       ++frame) {
    if (targets.empty() || targets.back() != script->SliderValue())
      targets.push_back(script->SliderValue());
    if (script->HomeLoad() && bar->fillAmount() < SplashSceneScript::bundles_share - 1e-4f)
      loadStartedBeforeBundlesDone = true;
    EXPECT_GE(bar->fillAmount() + 1e-5f, lastFill) << "frame " << frame;
    lastFill = bar->fillAmount();
    world->StepFrames(1);
  }
  ASSERT_EQ(world->activeScene().name(), AppContext::home_scene);
  EXPECT_FALSE(loadStartedBeforeBundlesDone);
  EXPECT_NEAR(lastFill, 1.0f, 1e-4f) << "the scene showed before the bar was full";
  const auto between = std::count_if(targets.begin(), targets.end(), [](float v) {
    return v > SplashSceneScript::bundles_share + 1e-4f && v < 1 - 1e-4f;
  });
  EXPECT_GE(between, 3) << "the held load moves the bar in steps";
  EXPECT_NE(std::find(targets.begin(), targets.end(), SplashSceneScript::bundles_share),
            targets.end());
}

// The first frame shows the splash with nothing heavy before it: the context (texts, levels,
// bundles, the saved game) and the sounds wake only in the frame after it.
TEST_F(SplashTest, TheContextWakesOnlyAfterTheSplashsFirstFrame) {
  SceneAssets scenes;
  RegisterScenes(world->sceneManager(), scenes);
  world->sceneManager().LoadScene(AppContext::splash_scene);
  ASSERT_NE(world->activeScene().FindRoot("SplashCanvas"), nullptr);
  EXPECT_EQ(GameContext::Instance(), nullptr);
  world->StepFrames(1);  // the frame the splash is first drawn in
  EXPECT_EQ(GameContext::Instance(), nullptr);
  world->StepFrames(1);
  ASSERT_NE(GameContext::Instance(), nullptr);
  EXPECT_NE(Context().klondikeGame, nullptr);
  EXPECT_NE(Context().assetBundleManager, nullptr);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
