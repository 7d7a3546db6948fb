// The toast a failed save (or a dialog) asks for is seen on the screen and goes by itself.
#include <gtest/gtest.h>

#include "Toast.h"
#include "ToastStrip.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

TEST(ToastStripTest, AToastShowsItsTextThenGoesAndANewerOneReplacesIt) {
  Engine::World world({.fixedStep = true});
  ToastStrip& strip = ToastStrip::Create(world);
  Engine::GameObject* shown = world.Find("ToastCanvas/Toast");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->activeSelf());

  Zara::Dev::Toast::Show("The game could not be saved: the disk is full.", 1.0f);
  world.StepFrames(30);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(strip.ShownText(), "The game could not be saved: the disk is full.");

  Zara::Dev::Toast::Show("Saved again.", 1.0f);  // replaces the first and starts its time anew
  world.StepFrames(60);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(strip.ShownText(), "Saved again.");

  world.StepFrames(60);  // 1 s shown plus both fades have passed
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(strip.IsShowing());
}

TEST(ToastStripTest, WithTheStripGoneAToastIsOnlyLogged) {
  {
    Engine::World world({.fixedStep = true});
    ToastStrip::Create(world);
  }
  Zara::Dev::Toast::Show("nobody draws this");  // must not reach the destroyed strip
  EXPECT_EQ(Zara::Dev::Toast::LastShown(), "nobody draws this");
}

}  // namespace
}  // namespace Dev::Klondike
