// The background: the home picture, a sight's picture put in at once the first time and
// cross-faded between the two slots after, a fade cut short by the next sight, the
// placeholder for a theme not downloaded yet, the animations the table lists for each
// picture, and the fog and birds themselves.
#include "BackgroundManager.h"
#include "ThemeFixture.h"
#include "engine/Animator.h"
#include "engine/EventSystem.h"

namespace Dev::Klondike::Testing {
namespace {

// The name "rain" stands for an animation the parser does not know.
constexpr const char* kTable = R"([{"image_name": "home", "anim": ["bird"]},
  {"image_name": "quay", "anim": ["fog"]}, {"image_name": "tower", "anim": ["bird", "fog", "rain"]}])";

// Builds the background by hand: a home picture, two sight slots to fade between, and the fog and
// bird players with their templates. The pictures and bundles come from ThemeFixture.
class BackgroundTest : public ThemeFixture {
 protected:
  BackgroundTest() {
    world.SetScreenSize({54, 96});  // half the stored large pictures
    Engine::GameObject* root = world.CreateObject("Background");
    root->rectTransform().SetSizeDelta({1080, 1920});
    // The root sleeps while its parts are wired, so the components wake at the last line of the
    // constructor with their config, slots and templates already set.
    root->SetActive(false);
    bg = root->AddComponent<BackgroundManager>();
    bg->gameTheme = &theme;
    bg->config = kTable;
    bg->homeBgCanvas = Child("home", root);
    bg->homeBgImg = bg->homeBgCanvas->AddComponent<Engine::Image>();
    bg->homeBgRtf = &bg->homeBgCanvas->rectTransform();
    bg->sightBgCanvas = Child("sight", root);
    bg->sightBgImgs = {Child("slot0", bg->sightBgCanvas)->AddComponent<Engine::Image>(),
                       Child("slot1", bg->sightBgCanvas)->AddComponent<Engine::Image>()};
    // Slot 1 starts transparent, so the first sight in slot 0 shows alone.
    bg->sightBgImgs[1]->SetAlpha(0);
    bg->defaultBgSprite = std::make_shared<Engine::Sprite>();
    Engine::GameObject* players = Child("players", root);
    bg->fogAnimation = players->AddComponent<FogAnimation>();
    bg->fogAnimation->fogTemplate = Child("fog", players);
    bg->fogAnimation->fogTemplate->SetActive(false);
    bg->birdAnimation = players->AddComponent<BirdAnimation>();
    Engine::GameObject* bird = Child("bird", players);
    bird->AddComponent<Engine::Animator>();
    bird->SetActive(false);
    bg->birdAnimation->birdTemplate = bird;
    root->SetActive(true);
  }
  // Anchors in opposite corners make the child follow its parent's size.
  Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* child = world.CreateObject(name, parent);
    child->rectTransform().SetAnchorMin({0, 0});
    child->rectTransform().SetAnchorMax({1, 1});
    return child;
  }
  Engine::Image& Slot(int i) const { return *bg->sightBgImgs[i]; }
  // The fog is made a child of the picture it covers, so its parent tells which slot has it;
  // without any fog the answer is false.
  bool FogOver(const Engine::Image& image) const {
    return bg->fogAnimation->fogParticleGO &&
           bg->fogAnimation->fogParticleGO->parent() == image.gameObject();
  }
  // This is the player's flag and not a sign of birds in the air: it is already true while the
  // first flock is still waiting.
  bool BirdsPlaying() const { return bg->birdAnimation->playing; }

  BackgroundManager* bg = nullptr;
};

// An unknown name keeps its place in the list as None, for which Anim gives no player, so it
// starts nothing.
TEST_F(BackgroundTest, TableNamesTheAnimationsOfEachPicture) {
  EXPECT_EQ(bg->dic["home"], (std::vector<BG_ANIM>{BG_ANIM::Bird}));
  EXPECT_EQ(bg->dic["tower"], (std::vector<BG_ANIM>{BG_ANIM::Bird, BG_ANIM::Fog, BG_ANIM::None}));
  EXPECT_EQ(bg->Anim(BG_ANIM::None), nullptr);
}

TEST(AnimationTable, ReadsWhatItCanAndNeverFails) {
  using Table = std::map<std::string, std::vector<BG_ANIM>>;
  // Text that is not a usable list gives an empty table. Within a list, entries that are not
  // objects or lack a text name are dropped, a name whose "anim" is no list stays with no
  // animations, and unknown or non-text animations become None: "bird", 2, "snow" gives Bird,
  // None, None.
  const std::vector<std::pair<std::string, Table>> cases{
      {"", {}},
      {"not json", {}},
      {R"({"image_name": "home", "anim": ["fog"]})", {}},   // not a list
      {std::string(600, '[') + std::string(600, ']'), {}},  // too deep
      {R"([3, {"anim": ["fog"]}, {"image_name": 7}, {"image_name": "quay", "anim": "fog"},
           {"image_name": "dune", "anim": ["bird", 2, "snow"]}])",
       {{"quay", {}}, {"dune", {BG_ANIM::Bird, BG_ANIM::None, BG_ANIM::None}}}}};
  for (const auto& [text, want] : cases)
    EXPECT_EQ(BackgroundManager::ParseAnimationTable(text), want) << text.substr(0, 40);
}

TEST_F(BackgroundTest, FirstSightGoesInAtOnceThenPicturesCrossFade) {
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  const auto quay = theme.GetSightBackground(&SightAt(0, 0), world.screenSize());
  ASSERT_NE(quay, nullptr);
  EXPECT_EQ(Slot(0).sprite(), quay);
  EXPECT_EQ(bg->currentBgIndex, 0);
  EXPECT_TRUE(FogOver(Slot(0)));
  EXPECT_FALSE(bg->IsHomeShown());

  bg->ShowSightBg(&SightAt(0, 1), 0.3f);
  EXPECT_EQ(bg->currentBgIndex, 1) << "the index moves at once";
  EXPECT_EQ(Slot(1).sprite(), theme.GetSightBackground(&SightAt(0, 1), world.screenSize()));
  EXPECT_EQ(bg->fogAnimation->fogParticleGO, nullptr) << "animations wait for the fade";
  // Halfway through the 0.3 s fade both slots are near 0.5; the further 0.2 s takes it to 0.35 s,
  // just past the end.
  world.StepSeconds(0.15f);
  EXPECT_NEAR(Slot(0).color().a, 0.5f, 0.15f);
  EXPECT_NEAR(Slot(1).color().a, 0.5f, 0.15f);
  world.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Slot(0).color().a, 0);
  EXPECT_FLOAT_EQ(Slot(1).color().a, 1);
  EXPECT_EQ(Slot(1).gameObject()->GetSiblingIndex(), 1u) << "the new picture ends on top";
  EXPECT_TRUE(FogOver(Slot(1)));
  EXPECT_TRUE(BirdsPlaying());
  EXPECT_EQ(bg->CurrentSightImage(), &Slot(1));
}

// Only what shows holds a texture: the faded-out slot and the hidden home picture let go.
TEST_F(BackgroundTest, PicturesAreMadeAtTheScreensSizeAndLetGoWhenNoLongerShown) {
  // The placeholder picture comes from this bundle. At 9 x 16 it is smaller than the 54 x 96
  // screen, which makes it fit to show that small pictures keep their size.
  ASSERT_TRUE(manager.LoadBundle("common"));
  bg->homePicture = GameTheme::placeholder_picture;
  bg->ShowHomeBg();
  ASSERT_NE(bg->homeBgImg->sprite(), nullptr);
  EXPECT_EQ(bg->homeBgImg->sprite()->size(), (Engine::Vector2{9, 16})) << "never enlarged";
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  EXPECT_EQ(bg->homeBgImg->sprite(), nullptr) << "the hidden home picture is let go";
  EXPECT_EQ(Slot(0).sprite()->size(), (Engine::Vector2{54, 96}));
  EXPECT_EQ(textures.count(), 1u) << "the sight's picture only";
  bg->ShowSightBg(&SightAt(0, 1), 0.3f);
  EXPECT_EQ(textures.count(), 2u) << "both while they cross-fade";
  world.StepSeconds(0.35f);
  EXPECT_EQ(Slot(0).sprite(), nullptr) << "faded out";
  EXPECT_EQ(textures.count(), 1u);
  // The third sight returns to slot 0, whose sprite was dropped after the last fade, so its
  // picture has to be made anew.
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  world.StepSeconds(0.35f);
  EXPECT_EQ(Slot(0).sprite()->size(), (Engine::Vector2{54, 96})) << "a freed slot takes the next";
  EXPECT_EQ(Slot(1).sprite(), nullptr);
}

TEST_F(BackgroundTest, ShownPicturesFollowTheScreenOnceItSettles) {
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  const auto shown = Slot(0).sprite();
  // The two half waits add up to one whole settle time, yet nothing is refitted, because the
  // second size change starts the wait again. The passing size of 40 x 80 is never used.
  for (const Engine::Vector2 size : {Engine::Vector2{40, 80}, Engine::Vector2{27, 48}}) {
    world.SetScreenSize(size);
    world.StepSeconds(BackgroundManager::refit_settle / 2);
  }
  EXPECT_EQ(shown->size(), (Engine::Vector2{54, 96})) << "not while the window changes";
  world.StepSeconds(BackgroundManager::refit_settle * 2);
  // Keeping the same sprite object means that the image showing it needs no new assignment when
  // the size changes.
  EXPECT_EQ(Slot(0).sprite(), shown) << "the same sprite, made again";
  EXPECT_EQ(shown->size(), (Engine::Vector2{27, 48}));
  world.SetScreenSize({200, 400});
  world.StepSeconds(BackgroundManager::refit_settle * 3);
  // The screen of 200 x 400 is larger than the stored 108 x 192, so the stored size is the limit.
  EXPECT_EQ(shown->size(), (Engine::Vector2{108, 192})) << "at most as stored";
}

TEST_F(BackgroundTest, SameSightAgainKeepsThePictureAndItsAnimations) {
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  world.StepSeconds(0.5f);
  bg->ShowHomeBg();
  EXPECT_TRUE(bg->IsHomeShown());
  EXPECT_EQ(bg->fogAnimation->fogParticleGO, nullptr);
  EXPECT_TRUE(BirdsPlaying()) << "home has birds";
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  // An index still at 0 shows that coming back from home started no cross-fade into the other
  // slot.
  EXPECT_EQ(bg->currentBgIndex, 0);
  EXPECT_FLOAT_EQ(Slot(0).color().a, 1);
  EXPECT_TRUE(FogOver(Slot(0)));
  // The quay lists fog alone, so the birds started for home must stop.
  EXPECT_FALSE(BirdsPlaying());
}

TEST_F(BackgroundTest, NextSightDuringAFadeStartsFromWhereItStopped) {
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  bg->ShowSightBg(&SightAt(0, 1), 0.3f);
  world.StepSeconds(0.15f);
  const float halfIn = Slot(1).color().a;
  bg->ShowSightBg(&SightAt(1, 0), 0.3f);  // not downloaded: the placeholder
  // The index counts on instead of wrapping, and its parity picks the slot: 2 falls on slot 0,
  // where the placeholder replaces the half-faded quay.
  EXPECT_EQ(bg->currentBgIndex, 2);
  EXPECT_EQ(Slot(0).sprite(), bg->defaultBgSprite);
  // No frame has passed since the third sight was asked for, so the alpha must be exactly what it
  // was; a jump to 0 or 1 here would be seen as a flash.
  EXPECT_FLOAT_EQ(Slot(1).color().a, halfIn) << "the first fade stops where it is";
  world.StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(Slot(0).color().a, 1);
  EXPECT_FLOAT_EQ(Slot(1).color().a, 0);
  // The shown sight is the one asked for, even though the placeholder stands in for its picture.
  EXPECT_EQ(bg->ShownSight(), &SightAt(1, 0));
}

TEST_F(BackgroundTest, ShownSightHoldsItsThemeBundle) {
  bg->ShowSightBg(&SightAt(0, 0), 0.3f);
  EXPECT_EQ(Count("theme/theme_0"), 1);
  bg->ShowSightBg(&SightAt(0, 1), 0.3f);
  EXPECT_EQ(Count("theme/theme_0"), 1) << "the same theme is held once";
  bg->ShowSightBg(&SightAt(1, 1), 0.3f);
  // The old theme is given up as soon as the new sight is asked for, without waiting for the fade
  // to end.
  EXPECT_EQ(Count("theme/theme_0"), 0);
  EXPECT_FALSE(manager.Has("theme/theme_0"));
  // The hold counts from the request, although this theme is not downloaded yet.
  EXPECT_EQ(Count("theme/theme_1"), 1);
}

TEST_F(BackgroundTest, FogPlayedTwiceIsOneFog) {
  FogAnimation& fog = *bg->fogAnimation;
  fog.Play(&Slot(0).rectTransform());
  Engine::GameObject* first = fog.fogParticleGO;
  fog.Play(&Slot(0).rectTransform());
  // The children are counted after a frame, by which time the replaced fog has left the slot; the
  // same holds after Stop.
  world.StepFrames(1);
  EXPECT_NE(fog.fogParticleGO, first);
  EXPECT_EQ(Slot(0).gameObject()->childCount(), 1u);
  fog.Stop();
  world.StepFrames(1);
  EXPECT_EQ(Slot(0).gameObject()->childCount(), 0u);
}

// Follows six flocks in turn. Each is awaited in steps of 0.05 s, with a limit of 10 s so that a
// missing flock fails the test instead of hanging it, and is then given 7.6 s to cross and
// disappear.
TEST_F(BackgroundTest, FlocksCrossAndLeaveNoBirdBehind) {
  BirdAnimation& birds = *bg->birdAnimation;
  Engine::GameObject* sky = Slot(0).gameObject();
  birds.Play(&Slot(0).rectTransform());
  world.StepSeconds(1.9f);
  EXPECT_TRUE(birds.birds.empty()) << "the first flock waits 2 s";
  for (int flock = 0; flock < 6; ++flock) {
    float waited = 0;
    for (; birds.birds.empty() && waited < 10; waited += 0.05f) world.StepSeconds(0.05f);
    // The first flock follows the 2 s wait from Play, so the gap is checked from the second on.
    // With 8 s between flocks and 7.6 s already spent, about 0.4 s remains, so two flocks never
    // overlap.
    if (flock > 0) {
      EXPECT_GE(waited, 0.1f) << "8 or 9 s between flocks, flights 7.5 s at most";
    }
    const std::size_t count = birds.birds.size();
    EXPECT_GE(count, std::size_t(BirdAnimation::min_birds)) << flock;
    EXPECT_LE(count, std::size_t(BirdAnimation::max_birds)) << flock;
    for (Engine::GameObject* bird : birds.birds) {
      // The sky is 1080 wide, so 540 is half its width.
      EXPECT_GT(bird->rectTransform().anchoredPosition().x, 540.0f) << "enters from the right";
      EXPECT_GE(bird->rectTransform().localScale().x, 0.2f);
      EXPECT_LE(bird->rectTransform().localScale().x, 0.3f);
    }
    world.StepSeconds(7.6f);  // the longest flight after the longest delay
    EXPECT_TRUE(birds.birds.empty()) << flock;
    EXPECT_EQ(sky->childCount(), 0u) << flock;
  }
  // 7.6 s have gone since the sixth flock was seen, and 1.5 s more make 9.1 s, past the longest
  // gap of 9 s. The seventh flock is therefore in the air when Stop is called.
  world.StepSeconds(1.5f);
  ASSERT_FALSE(birds.birds.empty());
  birds.Stop();
  world.StepFrames(1);
  EXPECT_TRUE(birds.birds.empty());
  EXPECT_EQ(sky->childCount(), 0u);
  // Longer than the longest gap, so a flock still scheduled would show up.
  world.StepSeconds(10);
  EXPECT_EQ(sky->childCount(), 0u) << "a stopped player sends no more";
}

TEST_F(BackgroundTest, NoFlockSetsOutWhileThePlayerIsAway) {
  world.ambientRestAfter = 12.0f;  // longer than the wait between flocks
  BirdAnimation& birds = *bg->birdAnimation;
  birds.Play(&Slot(0).rectTransform());
  // Flocks leave at about 2 s and again 8 or 9 s later, before the rest begins at 12 s. The
  // following 30 s would hold several more if the rest did not keep them back.
  world.StepSeconds(20);  // a flock or two set out before the rest
  world.StepSeconds(30);
  EXPECT_TRUE(birds.birds.empty()) << "no flock in the air";
  EXPECT_EQ(Slot(0).gameObject()->childCount(), 0u);
  // The tap counts as the player's return and ends the rest; the next flock then has up to 10 s to
  // appear.
  world.eventSystem().Tap({5, 5});
  for (float waited = 0; birds.birds.empty() && waited < 10; waited += 0.05f)
    world.StepSeconds(0.05f);
  EXPECT_FALSE(birds.birds.empty()) << "back at the game, the birds fly again";
}

}  // namespace
}  // namespace Dev::Klondike::Testing
