// The dialog core over bundles made in memory: overlays stacked and counted per dimming
// dialog, the most recent dialog closed first, a dialog that does not dim left without an
// overlay, afterClose run once after the dialog is gone and before the close is announced,
// and the bundle given back when its last dialog closes.
#include <gtest/gtest.h>

#include "AssetBundleManager.h"
#include "BaseDialog.h"
#include "GameDialogManager.h"
#include "GameEvents.h"
#include "TestZip.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {
namespace {

using Zara::Dev::Framework::DialogEvent;
using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::Listener;

class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// The root name given here is what the show event later reports as the dialog's name.
std::string LayoutOf(const std::string& root) {
  return R"({"format":1,"root":{"name":")" + root +
         R"(","rect":{"stretch":true},"children":[{"name":"Panel","children":[
           {"name":"defaultCloseBtn","components":[{"type":"Image"},{"type":"Button"}]}]}]}})";
}

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    Engine::GameObject* layer = world.CreateObject("DialogLayer");
    host = layer->AddComponent<Host>();
    manager = layer->AddComponent<GameDialogManager>();
    manager->parentTf = layer;
    // Needs host, so it comes after the layer is built. The dialogs are offered after that, since
    // Offer puts them into this object.
    bundles =
        std::make_unique<Zara::Dev::AssetBundleManager>(host, "/no/streaming/assets", "", nullptr);
    bundles->Setup("_GameBundles");  // no manifest here: only the counting is set up
    BaseDialog::bundleManager = bundles.get();
    for (const char* name : {"firstdialog", "seconddialog", "thirddialog", "victorydialog"})
      Offer(name);
    EventBusEx::Instance().AddListener(Listener<DialogEvent>(this, &DialogTest::OnDialog));
  }
  ~DialogTest() override {
    // Runs before any member is destroyed. The bus and the static pointer outlive the fixture, so
    // neither may keep pointing into it.
    EventBusEx::Instance().RemoveListener(Listener<DialogEvent>(this, &DialogTest::OnDialog));
    BaseDialog::bundleManager = nullptr;
  }
  // A bundle of that name holding one dialog layout, open as if packaged.
  void Offer(const std::string& name) {
    auto bundle = Engine::BundleArchive::OpenMemory(
        EngineIoTest::MakeZip({{name + ".layout.json", LayoutOf("Template")}}), name);
    // A failed ASSERT returns from this helper only; the constructor goes on to the next name.
    ASSERT_TRUE(bundle);
    bundles->Put(name, std::move(bundle.Value()));
  }
  BaseDialog* Open(const std::string& name) { return BaseDialog::CreateDialog<BaseDialog>(name); }
  void OnDialog(const DialogEvent& event) {
    events.push_back((event.showDialog ? "show " : "close ") + event.dialogName + " " +
                     std::to_string(event.dialogCount));
  }
  int LiveOverlays() const {
    int live = 0;
    // An entry can remain after its overlay was destroyed, so live ones are counted instead of
    // taking the stack's size.
    for (const auto& overlay : manager->stack) live += overlay.IsAlive() ? 1 : 0;
    return live;
  }

  // Declared first and so destroyed last; bundles was given host, a component of this world, and
  // goes before it.
  Engine::World world{{.fixedStep = true}};
  Host* host = nullptr;
  GameDialogManager* manager = nullptr;
  std::unique_ptr<Zara::Dev::AssetBundleManager> bundles;
  std::vector<std::string> events;
};

TEST_F(DialogTest, StackOfThreeIsCountedAndClosedFromTheTop) {
  for (const char* name : {"firstdialog", "seconddialog", "thirddialog"})
    ASSERT_NE(Open(name), nullptr);
  EXPECT_EQ(manager->GetDialogCount(), 3);
  EXPECT_EQ(LiveOverlays(), 3);
  for (int i = 0; i < 3; ++i) {
    // One press closes one dialog. The two frames let that close finish before the next press.
    manager->OnBackPressed();
    world.StepFrames(2);
  }
  // Showing reports the layout's root name, closing reports the bundle name. The number on a close
  // is what remains after it, hence 2, 1, 0.
  EXPECT_EQ(events, (std::vector<std::string>{"show Template 1", "show Template 2",
                                              "show Template 3", "close thirddialog 2",
                                              "close seconddialog 1", "close firstdialog 0"}));
  EXPECT_EQ(LiveOverlays(), 0);
  EXPECT_EQ(manager->GetDialogCount(), 0);
}

TEST_F(DialogTest, DialogThatDoesNotDimAddsNoOverlayAndYieldsToALaterOne) {
  ASSERT_NE(Open("victorydialog"), nullptr);
  // GetDialogCount counts dimming dialogs only, while DialogNames lists this one too. The count is
  // therefore no test for whether anything is open.
  EXPECT_EQ(manager->GetDialogCount(), 0);
  EXPECT_EQ(LiveOverlays(), 0);
  ASSERT_NE(Open("firstdialog"), nullptr);
  manager->OnBackPressed();
  world.StepFrames(2);
  EXPECT_EQ(manager->DialogNames(), std::vector<std::string>{"victorydialog"});
  EXPECT_EQ(manager->GetDialogCount(), 0);
}

TEST_F(DialogTest, AfterCloseRunsOnceWhenTheDialogIsGoneAndBeforeTheCloseIsAnnounced) {
  BaseDialog* dialog = Open("firstdialog");
  ASSERT_NE(dialog, nullptr);
  // A weak reference lets the callback ask whether the object is gone without keeping it alive or
  // touching freed memory.
  const Engine::WeakRef<Engine::GameObject> object(dialog->gameObject());
  int runs = 0;
  dialog->AppendAfterClose([&] {
    ++runs;
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(events.back(), "show Template 1");
  });
  dialog->Dismiss();
  // A second Dismiss on a dialog that is already closing adds nothing, so the callback still runs
  // once.
  dialog->Dismiss();
  world.StepFrames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(events.back(), "close firstdialog 0");
}

TEST_F(DialogTest, CloseButtonAndCloseThenRunListenerCloseBeforeActing) {
  BaseDialog* dialog = Open("firstdialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->defaultCloseBtn, nullptr);
  bool acted = false;
  // The list is read inside the action, so acted is true only if the dialog had left the list
  // before the action ran.
  const auto listener = dialog->CloseThenRunListener([&] { acted = manager->dialogList.empty(); });
  listener();
  world.StepFrames(2);
  EXPECT_TRUE(acted);
  BaseDialog* second = Open("seconddialog");
  // The test attaches no handler: the button named defaultCloseBtn in the layout is wired to close
  // the dialog.
  second->defaultCloseBtn->onClick.Invoke();
  world.StepFrames(2);
  EXPECT_TRUE(manager->dialogList.empty());
}

TEST_F(DialogTest, BundleIsGivenBackWhenItsLastDialogCloses) {
  BaseDialog* one = Open("firstdialog");
  BaseDialog* two = Open("firstdialog");
  ASSERT_TRUE(one && two);
  // Two dialogs share one bundle. It stays while one of them is open and goes when the second
  // closes.
  one->Dismiss();
  world.StepFrames(2);
  EXPECT_TRUE(bundles->Has("firstdialog"));
  two->Dismiss();
  world.StepFrames(2);
  EXPECT_FALSE(bundles->Has("firstdialog"));
}

TEST_F(DialogTest, RefusedDialogsLeaveNoOverlayBehind) {
  EXPECT_EQ(Open("nosuchdialog"), nullptr);
  EXPECT_EQ(manager->GetDialogCount(), 0);
  EXPECT_EQ(LiveOverlays(), 0);
  // The bundle is still offered here, so the refusal comes from the missing manager.
  world.Destroy(manager->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(Open("firstdialog"), nullptr);
}

TEST_F(DialogTest, DialogThatScalesInIsStillOpening) {
  // This dialog has no overlay, whose fade would also count as animating, so the scale tween is
  // the only thing measured. Stepping 0.45 s goes just past its 0.4 s.
  BaseDialog* dialog = Open("victorydialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(manager->IsAnimating());
  Engine::TweenScale(dialog->rectTransform(), 1.0f, 0.4f);
  EXPECT_TRUE(manager->IsAnimating());
  world.StepSeconds(0.45f);
  EXPECT_FALSE(manager->IsAnimating());
}

TEST_F(DialogTest, OverlayCountNeverGoesBelowZero) {
  manager->DecideBlackOverlay(-1);
  manager->DecideBlackOverlay(0);
  EXPECT_EQ(manager->GetDialogCount(), 0);
  // Had the -1 been stored, this would bring the count to 0; it gives 1 because the count was held
  // at zero.
  manager->DecideBlackOverlay(1);
  EXPECT_EQ(manager->GetDialogCount(), 1);
  EXPECT_TRUE(manager->IsAnimating());
  world.StepSeconds(manager->duration + 0.05f);
  EXPECT_FALSE(manager->IsAnimating());
}

}  // namespace
}  // namespace Dev::Klondike::UI
