// The table laid out again at every size a window can take while a deal is played: each
// pile inside the screen and reachable by a tap, no bar over it, every card at its place,
// and a drag held through a resize still landing; with the banner showing, its strip
// stays a banner's height and covers no pile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AdStrategy.h"
#include "AppFixture.h"
#include "CanvasController.h"
#include "HouseAdClient.h"
#include "SessionReport.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"

namespace Dev::Klondike::Testing {
namespace {

class TableResizeTest : public AppFixture {
 protected:
  void SetUp() override {
    FirstDealRequest deal;
    deal.randomSeed = 3;
    deal.draw = DrawMode::Three;
    ASSERT_TRUE(StartGame(deal));
    ASSERT_TRUE(SettleTable());
    // Some cards in the waste, so that its fan is laid out too.
    world->eventSystem().TapCenterOf(*Table().stockRtf->gameObject());
    ASSERT_TRUE(SettleTable());
  }

  static PlayScene& Play() { return *Context().canvasController->playScene; }
  static PlayGameScene& Table() { return *Play().playGameScene; }
  static KlondikeGame& Game() { return *Context().klondikeGame; }
  bool SettleTable() {
    world->StepFrames(2);
    return StepUntil([] { return Context().canvasController->IsTableIdle(); });
  }
  void ResizeTo(Engine::Vector2 size) {
    world->SetScreenSize(size);
    ASSERT_TRUE(SettleTable());
  }

  // What covers a screen point of a pile, or "" when nothing of another kind does: a bar,
  // or a card other than the pile's own top card.
  std::string CoveredBy(Engine::Vector2 point, const Engine::GameObject* own) const {
    const Engine::GameObject* hit = world->eventSystem().Raycast(point);
    if (!hit || (own && (hit == own || hit->IsChildOf(own)))) return "";
    for (const char* bar : {"topPanel", "opBar", "pauseRtf", "coinCountView"}) {
      const Engine::GameObject* object = UI::FindDescendant(*Play().gameObject(), bar);
      if (object && (hit == object || hit->IsChildOf(object))) return bar;
    }
    const Engine::GameObject* ads = world->Find("HouseAds");
    if (ads && (hit == ads || hit->IsChildOf(ads))) return "banner";
    if (own || hit->GetComponent<GameCard>()) return hit->name();
    return "";
  }

  // Every pile lies inside the screen, and its top card (or its empty place) takes a tap
  // at its centre and near each corner.
  void ExpectEveryPileReachable(Engine::Vector2 screen) const {
    PlayGameScene& table = Table();
    for (const Pile* pile : Game().allList) {
      const Card* top = pile->Top();
      const Engine::RectTransform* place = nullptr;
      if (top) {
        place = &table.GetGameCard(*top)->rectTransform();
      } else if (IsFoundationType(pile->Type())) {
        place = table.foundationRtfs[KlondikeGame::FoundationIndex(pile->Type())];
      } else if (IsTableauType(pile->Type())) {
        place = table.tableauRtfs[KlondikeGame::TableauIndex(pile->Type())];
      } else if (pile->Type() == ParentType::Stock) {
        place = table.stockRtf;
      }
      if (!place) continue;  // an empty waste has nothing to tap
      const std::string what = "pile " + std::to_string(static_cast<int>(pile->Type()));
      const Engine::Rect r = place->worldRect();
      EXPECT_GE(r.x, -0.5f) << what;
      EXPECT_GE(r.y, -0.5f) << what;
      EXPECT_LE(r.x + r.width, screen.x + 0.5f) << what;
      EXPECT_LE(r.y + r.height, screen.y + 0.5f) << what;
      const float in = 3;
      for (const Engine::Vector2 point :
           {r.Center(), Engine::Vector2{r.x + in, r.y + in},
            Engine::Vector2{r.x + r.width - in, r.y + in},
            Engine::Vector2{r.x + in, r.y + r.height - in},
            Engine::Vector2{r.x + r.width - in, r.y + r.height - in}}) {
        EXPECT_EQ(CoveredBy(point, top ? place->gameObject() : nullptr), "")
            << what << " at " << point.x << "," << point.y;
      }
    }
  }

  // The piles' extents (from their bottom card to their top card) never overlap, so a run
  // can be grabbed anywhere along its column.
  static void ExpectNoPilesOverlap() {
    std::vector<std::pair<int, Engine::Rect>> extents;
    for (const Pile* pile : Game().allList) {
      if (pile->Empty()) continue;
      Engine::Rect all = Table().GetGameCard(*(*pile)[0])->rectTransform().worldRect();
      for (const Card* card : *pile) {
        const Engine::Rect r = Table().GetGameCard(*card)->rectTransform().worldRect();
        all = Engine::Rect::FromMinMax({std::min(all.x, r.x), std::min(all.y, r.y)},
                                       {std::max(all.x + all.width, r.x + r.width),
                                        std::max(all.y + all.height, r.y + r.height)});
      }
      extents.emplace_back(static_cast<int>(pile->Type()), all);
    }
    for (std::size_t i = 0; i < extents.size(); ++i) {
      for (std::size_t j = i + 1; j < extents.size(); ++j) {
        const Engine::Rect& a = extents[i].second;
        const Engine::Rect& b = extents[j].second;
        const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        EXPECT_FALSE(w > 0.5f && h > 0.5f)
            << "piles " << extents[i].first << " and " << extents[j].first << " overlap";
      }
    }
  }

  void ExpectEveryCardInPlace() const {
    EXPECT_EQ(SessionReport::CountPlacedCards(Play()), KlondikeGame::kCardCount);
    const Engine::Vector2 panel = Play().cardPanel->rectTransform().rect().Size();
    EXPECT_EQ(Play().layoutResolve.resolvedScreenSize, panel);
    for (const GameCard* card : Table().gameCards)
      EXPECT_EQ(card->rectTransform().rect().Size(), Play().layoutResolve.cardSize);
  }
};

TEST_F(TableResizeTest, EverySizeKeepsEveryPileOnScreenAndReachable) {
  const int moves = Game().MoveCount();
  const Engine::Vector2 sizes[] = {{540, 960},   {800, 600},   {900, 900},   {360, 360},
                                   {3000, 1000}, {1920, 1080}, {1080, 2400}, {360, 1400},
                                   {1400, 360},  {1000, 1001}, {1001, 1000}, {540, 960}};
  for (const Engine::Vector2 size : sizes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                 std::to_string(static_cast<int>(size.y)));
    ResizeTo(size);
    const bool portrait = size.y >= size.x;
    EXPECT_EQ(Play().layoutResolve.cardOffsetInPercentage.z,
              portrait ? Play().layoutInfo.cardOffset.z : Play().layoutInfo.cardOffsetLand.z);
    ExpectEveryCardInPlace();
    ExpectEveryPileReachable(size);
    ExpectNoPilesOverlap();
  }
  EXPECT_EQ(Game().MoveCount(), moves);  // laying out never plays
}

// The house banner on screen, as the ad rules show it on the play screen.
class TableResizeWithBanner : public TableResizeTest {
 protected:
  void SetUp() override {
    TableResizeTest::SetUp();
    settings.adLoadSeconds = 0.1f;
    ads = std::make_unique<Zara::Dev::HouseAdClient>(*world, settings,
                                                     std::vector<std::string>{"a sight"});
    AdStrategy::Instance().SetConfigClient(ads.get());
    ads->SetupBottomBanner(Zara::Dev::AdOrientation::Portrait);
    world->StepSeconds(0.5f);
    ads->SetBannerVisible(true);
    ASSERT_TRUE(ads->BannerShowing());
  }
  void TearDown() override {
    AdStrategy::Instance().SetConfigClient(nullptr);
    ads.reset();
  }
  Engine::Rect Banner() const { return ads->View()->banner->rectTransform().worldRect(); }

  Zara::Dev::ServiceSettings settings;
  std::unique_ptr<Zara::Dev::HouseAdClient> ads;
};

TEST_F(TableResizeWithBanner, TheStripStaysABannersHeightAndCoversNoPile) {
  const Engine::Vector2 sizes[] = {{3000, 1000}, {1920, 1080}, {800, 600}, {1080, 2400},
                                   {1400, 360},  {360, 1400},  {540, 960}};
  for (const Engine::Vector2 size : sizes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                 std::to_string(static_cast<int>(size.y)));
    ResizeTo(size);
    const Engine::Rect strip = Banner();
    EXPECT_NEAR(strip.y, 0.0f, 0.5f);
    EXPECT_GT(strip.height, 0.0f);
    EXPECT_LE(strip.height, size.y * Zara::Dev::HouseAdView::banner_most_of_height + 0.5f);
    // The play screen keeps free what the banner draws: no more, no less.
    const float scale = Play().gameObject()->GetComponentInParent<Engine::Canvas>()->scaleFactor();
    EXPECT_NEAR(Play().bannerRoom * scale, strip.height, 1.0f);
    ExpectEveryCardInPlace();
    ExpectEveryPileReachable(size);
  }
}

TEST_F(TableResizeTest, ADragHeldThroughAResizeStillLands) {
  // A top card that may go onto another column's top card.
  Card* moved = nullptr;
  Pile* target = nullptr;
  for (Pile& from : Game().tableaus) {
    for (Pile& to : Game().tableaus) {
      if (&from != &to && from.Top() && to.Top() && Card::IsTableauOrder(to.Top(), *from.Top())) {
        moved = from.Top();
        target = &to;
      }
    }
  }
  ASSERT_NE(moved, nullptr) << "the deal has no move between columns";
  Engine::EventSystem& input = world->eventSystem();
  const Engine::Vector2 before = Play().layoutResolve.resolvedScreenSize;
  Engine::Rect grabbed = Table().GetGameCard(*moved)->rectTransform().worldRect();
  Engine::Vector2 finger{grabbed.x + grabbed.width / 2, grabbed.y + grabbed.height - 10};
  input.PointerDown(0, finger);
  for (int i = 0; i < 4; ++i) input.PointerMove(0, finger = {finger.x, finger.y - 15});
  world->StepFrames(2);

  world->SetScreenSize({1600, 900});
  world->StepFrames(3);
  EXPECT_EQ(Play().layoutResolve.resolvedScreenSize, before) << "the layout waits for the drag";
  grabbed = Table().GetGameCard(*moved)->rectTransform().worldRect();
  const Engine::Rect goal = Table().GetGameCard(*target->Top())->rectTransform().worldRect();
  const Engine::Vector2 step = goal.Center() - grabbed.Center();
  finger = {finger.x + step.x, finger.y + step.y};
  input.PointerMove(0, finger);
  input.PointerUp(0, finger);
  ASSERT_TRUE(SettleTable());

  EXPECT_EQ(moved->parent, target);
  ExpectEveryCardInPlace();
  ExpectEveryPileReachable({1600, 900});
}

}  // namespace
}  // namespace Dev::Klondike::Testing
