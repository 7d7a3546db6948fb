// Refused engine calls say which objects, why, and what to do instead; the tree is unchanged.
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/Refusal.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace EngineTest {
namespace {

// The smallest concrete Behaviour, present so that an object has something to call StartRoutine
// on.
class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

Engine::Routine Idle() { co_await Engine::NextFrame(); }

class RefusalTest : public EngineFixture {
 protected:
  // SetRefusalHandler hands back the handler it replaces; keeping it lets TearDown put it back.
  // The new one captures this and copies each line, since a string_view need not outlive the call.
  void SetUp() override {
    EngineFixture::SetUp();
    previous =
        Engine::SetRefusalHandler([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Without this the installed handler would keep pointing at a destroyed fixture, and the next
  // refusal anywhere would write into freed memory.
  void TearDown() override { Engine::SetRefusalHandler(std::move(previous)); }

  std::vector<std::string> lines;
  Engine::RefusalHandler previous;
};

TEST_F(RefusalTest, EachRefusalNamesItsObjectsAndTheWayOut) {
  GameObject* card = world.CreateObject("Card12", canvas);
  GameObject* shadow = world.CreateObject("Shadow", card);
  GameObject* sleeper = world.CreateObject("Sleeper", canvas);
  sleeper->SetActive(false);
  auto* host = sleeper->AddComponent<Host>();
  Engine::Sequence sequence = world.tweens().CreateSequence();
  float value = 0;
  Engine::Tween tween = world.tweens().To<float>(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f);
  // This first Append gives the tween its owner, so that the "tween twice" case below is refused.
  sequence.Append(tween);

  struct Case {
    const char* label;
    std::function<void()> call;
    std::vector<std::string> mentions;
  };
  // The cases share one tree and run in order, so a call that went through by mistake would also
  // disturb the cases after it.
  const std::vector<Case> cases = {
      {"own parent",
       [&] { card->SetParent(card); },
       {"SetParent refused", "'Card12'", "own parent"}},
      {"cycle",
       [&] { card->SetParent(shadow); },
       {"SetParent refused", "'Card12'", "'Shadow'", "cycle", "Move 'Shadow' out of 'Card12'"}},
      {"transform",
       [&] { world.Destroy(&card->rectTransform()); },
       {"Destroy refused", "'Card12'"}},
      {"unknown scene",
       [&] { world.sceneManager().LoadScene("Nowhere"); },
       {"LoadScene refused", "'Nowhere'", "Register"}},
      {"inactive host",
       [&] { host->StartRoutine(Idle()); },
       {"StartRoutine refused", "'Sleeper'", "Activate"}},
      {"tween twice", [&] { sequence.Append(tween); }, {"another sequence"}},
  };
  for (const Case& c : cases) {
    lines.clear();
    c.call();
    // Exactly one line per refused call; the assertion also guards the lines[0] below.
    ASSERT_EQ(lines.size(), 1U) << c.label;
    for (const std::string& word : c.mentions) {
      EXPECT_NE(lines[0].find(word), std::string::npos) << c.label << ": " << lines[0];
    }
  }
  // Both refused SetParent calls aimed at Card12, so its link up and its link down are the ones to
  // check.
  EXPECT_EQ(shadow->parent(), card);
  EXPECT_EQ(card->parent(), canvas);
  // The tween's lambdas refer to the local value, while world belongs to the fixture and outlives
  // this body, so the sequence has to end here.
  sequence.Kill();
}

TEST_F(RefusalTest, AcceptedCallsSayNothing) {
  GameObject* a = world.CreateObject("A", canvas);
  GameObject* b = world.CreateObject("B", canvas);
  a->SetParent(b);
  a->SetParent(b);  // already there: nothing to refuse
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace EngineTest
