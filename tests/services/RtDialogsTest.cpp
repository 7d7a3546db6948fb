// The rating prompt's dialogs over bundles made in memory: the stars chosen decide the
// dialog that follows, its button opens the store's page or a support e-mail, and the
// opener's finish action waits for the second dialog; rating with no star plays the hint.
#include <gtest/gtest.h>

#include "AssetBundleManager.h"
#include "GameDialogManager.h"
#include "GameEvents.h"
#include "MemoryPreferenceStore.h"
#include "RtDialogHighStars.h"
#include "RtFeedbackDialog.h"
#include "RtNormalDialog.h"
#include "RtStrategy.h"
#include "TestZip.h"
#include "engine/Image.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {
namespace {

using Zara::Dev::Framework::EventBusEx;
using Zara::Dev::Framework::Listener;
using Zara::Dev::Framework::RemoveAllAdEvt;

struct Host : Engine::Behaviour {
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

struct RecordingOpener final : Zara::Dev::IUrlOpener {
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

std::string Button(const std::string& name, const std::string& children = "") {
  return R"({"name":")" + name + R"(","components":[{"type":"Image"},{"type":"Button"}])" +
         (children.empty() ? "" : R"(,"children":[)" + children + "]") + "}";
}

std::string Layout(const std::string& children) {
  return R"({"format":1,"root":{"name":"Template","rect":{"stretch":true},"children":[)" +
         Button("defaultCloseBtn") + "," + children + "]}}";
}

std::string StarsLayout() {
  std::string stars;
  for (int i = 0; i < 5; ++i)
    stars += Button("starBtn" + std::to_string(i),
                    R"({"name":"starImg","components":[{"type":"Image"}]})") +
             ",";
  return Layout(stars + Button("rtBtn"));
}

int rtEvents = 0;
void CountRemoveAll(const RemoveAllAdEvt&) { ++rtEvents; }

class RtDialogsTest : public ::testing::Test {
 protected:
  RtDialogsTest() {
    Engine::GameObject* layer = world.CreateObject("DialogLayer");
    host = layer->AddComponent<Host>();
    layer->AddComponent<GameDialogManager>()->parentTf = layer;
    bundles = std::make_unique<Zara::Dev::AssetBundleManager>(host, "/none", "", nullptr);
    bundles->Setup("_GameBundles");
    BaseDialog::bundleManager = bundles.get();
    OfferAll();
    RtDialogBase::opener = &opener;
    RtDialogBase::ratingPageUrl = "https://klondike.example/rate";
    RtDialogBase::supportAddress = "help@klondike.example";
    RtStrategy::Instance().Clear();
    EventBusEx::Instance().AddListener(Listener<RemoveAllAdEvt>(&CountRemoveAll));
    rtEvents = 0;
  }
  ~RtDialogsTest() override {
    EventBusEx::Instance().RemoveListener(Listener<RemoveAllAdEvt>(&CountRemoveAll));
    BaseDialog::bundleManager = nullptr;
    RtDialogBase::opener = nullptr;
  }
  // Each bundle goes back when its last dialog closes, so a second round offers them again.
  void OfferAll() {
    Offer("rtdialoghighstars", StarsLayout());
    Offer("rtnormaldialog", Layout(Button("sureBtn")));
    Offer("rtfeedbackdialog", Layout(Button("sureBtn")));
  }
  void Offer(const std::string& name, const std::string& layout) {
    auto bundle = Engine::BundleArchive::OpenMemory(
        EngineIoTest::MakeZip({{name + ".layout.json", layout}}), name);
    ASSERT_TRUE(bundle);
    bundles->Put(name, std::move(bundle.Value()));
  }
  RtDialogHighStars* Prompt() {
    RtDialogHighStars* prompt = RtDialogHighStars::Build();
    EXPECT_NE(prompt, nullptr);
    if (prompt) prompt->AddCloseListener([this] { ++finished; });
    world.StepFrames(1);
    return prompt;
  }
  template <class T>
  T* Open() const {
    const GameDialogManager* manager = GameDialogManager::Instance();
    BaseDialog* dialog = manager ? manager->FindDialog(T::bundle_name) : nullptr;
    return dynamic_cast<T*>(dialog);
  }
  void Press(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    world.StepFrames(3);
  }

  Zara::Dev::Testing::AttachedStore store;
  Engine::World world{{.fixedStep = true}};
  Host* host = nullptr;
  std::unique_ptr<Zara::Dev::AssetBundleManager> bundles;
  RecordingOpener opener;
  int finished = 0;
};

TEST_F(RtDialogsTest, FiveStarsLeadToTheStorePage) {
  RtDialogHighStars* prompt = Prompt();
  Press(prompt->starBtns[4]);
  EXPECT_TRUE(prompt->starImgs[4]->gameObject()->activeSelf());
  Press(prompt->rtBtn);
  auto* thanks = Open<RtNormalDialog>();
  ASSERT_NE(thanks, nullptr);
  EXPECT_EQ(Open<RtDialogHighStars>(), nullptr);
  EXPECT_EQ(finished, 0) << "the finish waits for the second dialog";
  Press(thanks->sureBtn);
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://klondike.example/rate"});
  EXPECT_TRUE(RtStrategy::Instance().UserRted());
  EXPECT_EQ(finished, 1);
}

TEST_F(RtDialogsTest, FewerStarsLeadToAnEmailWithThem) {
  for (const int stars : {1, 4}) {
    SCOPED_TRACE(stars);
    opener.opened.clear();
    finished = 0;
    OfferAll();
    RtDialogHighStars* prompt = Prompt();
    Press(prompt->starBtns[stars - 1]);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(prompt->starImgs[k]->gameObject()->activeSelf(), k < stars) << k;
    Press(prompt->rtBtn);
    auto* feedback = Open<RtFeedbackDialog>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->Stars(), stars);
    Press(feedback->sureBtn);
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{RtDialogBase::SupportMail("help@klondike.example", stars)});
    EXPECT_EQ(finished, 1);
  }
  EXPECT_EQ(rtEvents, 2) << "the ads are put away";
  EXPECT_FALSE(RtStrategy::Instance().UserRted());
}

TEST_F(RtDialogsTest, ClosingThePromptRunsTheFinishAndOpensNothing) {
  RtDialogHighStars* prompt = Prompt();
  Press(prompt->defaultCloseBtn);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RtDialogsTest, RatingWithoutAStarPlaysTheHintAndKeepsThePromptOpen) {
  RtDialogHighStars* prompt = Prompt();
  Press(prompt->rtBtn);
  EXPECT_TRUE(prompt->IsPlayingStarHint());
  EXPECT_FALSE(prompt->rtBtn->interactable()) << "a second tap waits for the animation";
  world.StepSeconds(1.0f);
  EXPECT_TRUE(prompt->starImgs[2]->gameObject()->activeSelf());
  world.StepSeconds(1.0f);
  EXPECT_FALSE(prompt->IsPlayingStarHint());
  EXPECT_TRUE(prompt->rtBtn->interactable());
  for (Engine::Image* star : prompt->starImgs) EXPECT_FALSE(star->gameObject()->activeSelf());
  EXPECT_NE(Open<RtDialogHighStars>(), nullptr);
  EXPECT_EQ(finished, 0);
}

TEST(RtDialogBaseTest, TheSupportMailCarriesTheSubjectAndStarsEncoded) {
  EXPECT_EQ(RtDialogBase::SupportMail("help@klondike.example", 3),
            "mailto:help@klondike.example?subject=Zavereda%20Dadovedir%20Uverar%20Support"
            "&body=Stars%3A%203");
  const std::string tricky = RtDialogBase::SupportMail("a&b=c@x.example", 1);
  EXPECT_EQ(tricky.rfind("mailto:a%26b%3Dc@x.example?subject=", 0), 0u) << tricky;
}

}  // namespace
}  // namespace Dev::Klondike::UI
