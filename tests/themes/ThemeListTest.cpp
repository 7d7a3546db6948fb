// The theme list built from its real layout over the small tour: the thumbnail grid's rows,
// locked and open sights, pictures not downloaded yet, the medal of a finished theme, the
// taps on a sight, a theme that arrives and a sight unlocked while it shows, and the card
// choice stored and applied at once. Its bundles are held only while it shows.
#include "FloatingRibbon.h"
#include "FloatingRibbon2.h"
#include "GameEvents.h"
#include "MemoryPreferenceStore.h"
#include "PersistenceData.h"
#include "ThemeFixture.h"
#include "ThemeListController.h"
#include "Toast.h"
#include "engine/LayoutLoader.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike::Testing {
namespace {

namespace Events = Zara::Dev::Framework;

std::string LayoutText(const char* name) {
  std::ifstream in(std::filesystem::path(KLONDIKE_TEST_LAYOUTS) / name);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Placed {
  float x, y;
};

// The grid's rows, each centred: a table of item counts and where each item lands.
TEST(SightListLayout, RowsOfUpToFiveOrOfFourEachCentred) {
  struct Case {
    int count;
    float height;
    std::vector<Placed> at;
  };
  const std::vector<Case> cases{
      {1, 330, {{0, 0}}},
      {5, 330, {{-406, 0}, {-203, 0}, {0, 0}, {203, 0}, {406, 0}}},
      {6, 680, {{-305, 175}, {-102, 175}, {101, 175}, {304, 175}, {-102, -175}, {101, -175}}},
      {9,
       1030,
       {{-305, 350},
        {-102, 350},
        {101, 350},
        {304, 350},
        {-305, 0},
        {-102, 0},
        {101, 0},
        {304, 0},
        {0, -350}}}};
  for (const Case& c : cases) {
    Engine::World world({.fixedStep = true});
    Engine::GameObject* grid = world.CreateObject("sightList");
    Engine::GameObject* thumb = world.CreateObject("SightListItem", grid);
    thumb->SetActive(false);
    auto* list = grid->AddComponent<SightList>();
    Theme theme;
    std::vector<std::unique_ptr<Sight>> owned;
    std::vector<Sight*> sights;
    for (int i = 0; i < c.count; ++i) {
      owned.push_back(std::make_unique<Sight>());
      owned.back()->id = i;
      owned.back()->parent = &theme;
      sights.push_back(owned.back().get());
    }
    list->Setup(sights, nullptr);
    EXPECT_FLOAT_EQ(grid->rectTransform().sizeDelta().y, c.height) << c.count;
    ASSERT_EQ(list->items.size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      const Engine::Vector2 at = list->items[i]->rectTransform().anchoredPosition();
      EXPECT_FLOAT_EQ(at.x, c.at[i].x) << c.count << " item " << i;
      EXPECT_FLOAT_EQ(at.y, c.at[i].y) << c.count << " item " << i;
    }
  }
}

class ThemeListTest : public ThemeFixture {
 protected:
  ThemeListTest() {
    Zara::Dev::PersistenceData::Attach(&store);
    Zara::Dev::Toast::SetPresenter(
        [this](const std::string& text, float) { toasts.push_back(text); });
    manager.LoadBundle("cardface0");  // as the splash leaves it
    manager.LoadBundle("cardback");
    theme.Restore(GameTheme::default_theme_text);
    theme.LoadBack();
    config.levels[0]->isLocked = false;  // the first sight of the first theme is open
    Engine::LayoutLoader loader(world);
    FloatingRibbon::RegisterLayoutReader(loader);
    FloatingRibbon2::RegisterLayoutReader(loader);
    auto built = loader.Load(LayoutText("themelist.layout.json"), "themelist");
    EXPECT_TRUE(built) << built.Error();
    screen = built.Value();
    screen->SetActive(false);
    list = screen->AddComponent<ThemeListController>();
    list->gameTheme = &theme;
    list->catalogue = &config;
    list->showMapAt = [this](const Sight& sight) { mapShownAt.push_back(&sight); };
    list->showSightDetails = [this](const Sight& sight) { detailsOf.push_back(&sight); };
    list->onCardThemeChanged = [this] { ++redraws; };
    list->Show();
    world.StepFrames(2);
  }
  ~ThemeListTest() override {
    Zara::Dev::Toast::SetPresenter(nullptr);
    world.Destroy(screen);
    world.StepFrames(1);
    Zara::Dev::PersistenceData::Attach(nullptr);
  }
  SightListItem& Thumb(int theme, int sight) const {
    return *list->themeList->Pick(theme)->sightList->Pick(sight);
  }
  bool Shows(const Engine::Image* image) const {
    return image && image->gameObject()->activeSelf();
  }

  Zara::Dev::Testing::MemoryPreferenceStore store;
  Engine::GameObject* screen = nullptr;
  ThemeListController* list = nullptr;
  std::vector<const Sight*> mapShownAt;
  std::vector<const Sight*> detailsOf;
  std::vector<std::string> toasts;
  int redraws = 0;
};

TEST_F(ThemeListTest, EveryThemeWithItsSightsLockedOrOpen) {
  ASSERT_EQ(list->themeList->AllButtons().size(), 3u);
  EXPECT_EQ(list->themeList->more, nullptr) << "no levels past the last theme";
  const SightListItem& open = Thumb(0, 0);
  EXPECT_TRUE(Shows(open.img));
  EXPECT_FALSE(Shows(open.lockImg));
  EXPECT_FALSE(open.isDefaultSprite);
  EXPECT_EQ(open.img->sprite(), theme.GetSightSmall(&SightAt(0, 0)));
  for (const auto& [t, s] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 1}}) {
    EXPECT_FALSE(Shows(Thumb(t, s).img)) << t << s;
    EXPECT_TRUE(Shows(Thumb(t, s).lockImg)) << t << s;
  }
  const ThemeListItem& first = *list->themeList->Pick(0);
  EXPECT_EQ(first.levelRangeTxt->text(), "levels 1-2");
  EXPECT_FALSE(first.medalImg->gameObject()->activeSelf());
  // Items stack down the content, each as tall as its banner and grid.
  const ThemeListItem& second = *list->themeList->Pick(1);
  EXPECT_FLOAT_EQ(second.rectTransform().anchoredPosition().y, -first.Height());
}

TEST_F(ThemeListTest, FinishedThemeEarnsItsMedal) {
  for (auto& level : config.levels) level->isLocked = false;
  Complete(0, 0);
  Complete(0, 1);
  list->themeList->UpdateUI();
  EXPECT_TRUE(list->themeList->Pick(0)->medalImg->gameObject()->activeSelf());
  EXPECT_FALSE(list->themeList->Pick(1)->medalImg->gameObject()->activeSelf());
}

// An open sight shows its picture full-screen; one whose picture is still on its way says
// so and leads to the map; a locked one only says so when its picture is missing.
TEST_F(ThemeListTest, TapOnAnOpenSightShowsItOrLeadsToTheMap) {
  struct Case {
    int theme, sight;
    bool unlocked;
    bool toast, map, details;
  };
  for (const Case& c :
       {Case{0, 0, true, false, false, true}, Case{0, 1, false, true, false, false},
        Case{1, 0, true, true, true, false}, Case{2, 0, false, true, false, false}}) {
    config.themes[c.theme]->sights[c.sight]->levels[0]->isLocked = !c.unlocked;
    toasts.clear();
    mapShownAt.clear();
    detailsOf.clear();
    Thumb(c.theme, c.sight).btn->onClick.Invoke();
    EXPECT_EQ(toasts.size(), c.toast ? 1u : 0u) << c.theme << c.sight;
    if (c.toast && !toasts.empty()) {
      EXPECT_EQ(toasts[0], ThemeListController::photos_coming);
    }
    EXPECT_EQ(mapShownAt.size(), c.map ? 1u : 0u) << c.theme << c.sight;
    EXPECT_EQ(detailsOf.size(), c.details ? 1u : 0u) << c.theme << c.sight;
  }
}

TEST_F(ThemeListTest, SightUnlockedAndThemeArrivedRefreshTheirItems) {
  Sight& tower = SightAt(0, 1);
  Events::SightUnlockedEvt unlocked;
  unlocked.sight = &tower;
  Events::EventBusEx::Instance().Dispatch(unlocked);
  EXPECT_TRUE(Shows(Thumb(0, 1).img));
  EXPECT_FALSE(Shows(Thumb(0, 1).lockImg));
  // Theme 1's bundle arrives (as a download would put it) while the list shows.
  config.levels[2]->isLocked = false;
  const std::string prefix = std::string(sight_path) + "1/small/";
  const auto bytes = EngineIoTest::MakeZip({{prefix + "dune.png", Png(18, 32)}});
  manager.Put("theme/theme_1", std::move(Engine::BundleArchive::OpenMemory(bytes).Value()));
  EXPECT_TRUE(Thumb(1, 0).isDefaultSprite);
  Events::ThemeLoadedEvt loaded;
  loaded.themeId = 1;
  Events::EventBusEx::Instance().Dispatch(loaded);
  EXPECT_FALSE(Thumb(1, 0).isDefaultSprite);
  EXPECT_EQ(Thumb(1, 0).img->sprite()->size(), (Engine::Vector2{18, 32}));
}

TEST_F(ThemeListTest, BundlesAreHeldWhileTheListShows) {
  EXPECT_EQ(Count("theme/theme_0"), 1);
  EXPECT_EQ(Count("cardface1"), 0) << "no second face set in this tour";
  list->Hide();
  EXPECT_FALSE(manager.Has("theme/theme_0"));
  EXPECT_TRUE(Thumb(0, 0).isDefaultSprite) << "a picture let go is not left drawing nothing";
  list->Show();
  EXPECT_EQ(Count("theme/theme_0"), 1);
  EXPECT_FALSE(Thumb(0, 0).isDefaultSprite);
}

TEST_F(ThemeListTest, CardBackChosenIsStoredAndAppliedAtOnce) {
  const auto& backs = list->cardChoice->Backs();
  ASSERT_EQ(backs.size(), 2u);
  EXPECT_TRUE(backs[0].chosen->activeSelf());
  backs[1].button->onClick.Invoke();
  EXPECT_EQ(theme.cardBackSprite->name, "cardback1");
  EXPECT_EQ(GameData::Instance().gameThemeStr(), "0,cardback1");
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(backs[0].chosen->activeSelf());
  EXPECT_TRUE(backs[1].chosen->activeSelf());
  // A face set that cannot be opened changes nothing.
  list->cardChoice->Choose("7", "cardback0");
  EXPECT_EQ(GameData::Instance().gameThemeStr(), "0,cardback1");
  EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace Dev::Klondike::Testing
