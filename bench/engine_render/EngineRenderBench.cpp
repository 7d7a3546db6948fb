// Render figures: one frame of a play-table-sized scene (150 card sprites over a
// background, a few turned or narrowed, labels) offscreen at 1080x1920; decoding the 53
// card pictures from PNG bytes; laying out a wrapped sight story in several scripts; process
// start to the first drawn frame.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Text.h"
#include "engine/TextShaper.h"
#include "engine/World.h"

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace so that it
// names the C library's variable.
extern char** environ;

namespace {

// The size is repeated in the label of BM_DecodeCardPictures, so change both together. It has the
// same 5:7 shape as the 140 x 196 rect in Card, so faces are not stretched.
constexpr int kCardWidth = 180;
constexpr int kCardHeight = 252;

// A card-like picture: a white face with a border and a coloured corner mark, so PNG
// compression sees something like real card art.
Engine::Bytes CardPng(int index) {
  Engine::PixelImage image(kCardWidth, kCardHeight, {250, 250, 245, 255});
  const Engine::Rgba8 ink =
      index % 2 == 0 ? Engine::Rgba8{200, 30, 40, 255} : Engine::Rgba8{20, 20, 30, 255};
  for (int y = 0; y < kCardHeight; ++y) {
    for (int x = 0; x < kCardWidth; ++x) {
      const bool border = x < 4 || y < 4 || x >= kCardWidth - 4 || y >= kCardHeight - 4;
      // A disc around (30, 40), compared in squares: (30, 57) gives 289 < 324 and is inside, (30,
      // 58) gives 324 and is not. Below row 80 come diagonal stripes shifted by the index.
      // Pictures 0 and 37 share their stripes but differ in ink, so all 53 pictures are distinct.
      const bool mark = (x - 30) * (x - 30) + (y - 40) * (y - 40) < 18 * 18 ||
                        ((x + y + index) % 37 == 0 && y > 80);
      if (border) image.Set(x, y, {120, 120, 120, 255});
      // Written after the border, so the ink wins where a stripe crosses it.
      if (mark) image.Set(x, y, ink);
    }
  }
  return Engine::ImageCodec::EncodePng(image).Value();
}

// Encoded once, on the first call, and kept for the whole run. Callers fetch the pictures before
// their timed loops, which keeps the encoding out of the figures.
const std::vector<Engine::Bytes>& CardPictures() {
  static const std::vector<Engine::Bytes> pictures = [] {
    std::vector<Engine::Bytes> out;
    for (int i = 0; i < 53; ++i) out.push_back(CardPng(i));
    return out;
  }();
  return pictures;
}

void BM_DecodeCardPictures(benchmark::State& state) {
  const auto& pictures = CardPictures();
  for (auto _ : state) {
    // One iteration decodes the whole set, so divide the time by 53 for a single picture.
    for (const auto& bytes : pictures)
      benchmark::DoNotOptimize(Engine::ImageCodec::Decode(bytes, "card"));
  }
  state.SetLabel("53 PNGs of 180x252");
}
BENCHMARK(BM_DecodeCardPictures)->Unit(benchmark::kMillisecond);

// A sight story as the details view lays it out: wrapped at 700 pixels, 42 pixels high.
void BM_WrapStory(benchmark::State& state) {
  // Adjacent literals join into one string and only a comma ends a story. There must be an entry
  // for each index in the DenseRange below.
  static const char* const stories[] = {
      "The lighthouse on Gull Rock has been tended by the same family for six generations. "
      "They bake bread in the lamp room, so ships coming home in the fog smell the harbour "
      "before they see it.",
      "تعتني العائلة نفسها بمنارة صخرة النوارس منذ ستة أجيال. يخبزون الخبز في غرفة المصباح، "
      "فتشمّ السفن العائدة في الضباب رائحة الميناء قبل أن تراه.",
      "カモメ岩の灯台は、六代にわたって同じ一家が守ってきました。灯室でパンを焼くので、"
      "霧の中を帰ってくる船は、港が見えるより先にその香りに気づくのです。",
      "गल चट्टान के प्रकाशस्तंभ की देखभाल छह पीढ़ियों से एक ही परिवार करता आ रहा है। वे "
      "दीपकक्ष में रोटी सेंकते हैं, इसलिए कोहरे में घर लौटते जहाज़ बंदरगाह को देखने से पहले ही "
      "उसकी ख़ुशबू पहचान लेते हैं।"};
  // The library and shaper are built once, outside the timing, and serve every iteration. The
  // shaper is given the library, so the library is declared first and destroyed last.
  Engine::FontLibrary fonts;
  Engine::TextShaper shaper(fonts);
  const char* story = stories[state.range(0)];
  std::size_t lines = 0;
  for (auto _ : state) {
    const Engine::ShapedText shaped = shaper.Shape({story, "Noto Sans", 42, 700});
    // Kept for the counter: a changed line count shows that the wrapping itself changed, not just
    // its speed.
    lines = shaped.lines.size();
    benchmark::DoNotOptimize(shaped.height);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
// 0 English, 1 Arabic, 2 Japanese, 3 Hindi.
BENCHMARK(BM_WrapStory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DecodeCardPicturesToTextures(benchmark::State& state) {
  const auto& pictures = CardPictures();
  auto system = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen, {1080, 1920}, nullptr);
  for (auto _ : state) {
    std::vector<std::uint32_t> ids;
    for (const auto& bytes : pictures)
      ids.push_back(system->textures().LoadBytes(bytes, "card").Value());
    // Releasing is left out of the time but must still happen each round, or the textures would
    // pile up from one iteration to the next.
    state.PauseTiming();
    for (std::uint32_t id : ids) system->textures().Release(id);
    state.ResumeTiming();
  }
  state.SetLabel("decode + texture upload, software renderer");
}
BENCHMARK(BM_DecodeCardPicturesToTextures)->Unit(benchmark::kMillisecond);

// Takes a share of the sprite and moves it into the image, so many cards can show one face.
Engine::GameObject* Card(Engine::World& world, Engine::GameObject* parent,
                         std::shared_ptr<const Engine::Sprite> sprite, float x, float y) {
  Engine::GameObject* card = world.CreateObject("Card", parent);
  card->rectTransform().SetAnchoredPosition({x, y});
  card->rectTransform().SetSizeDelta({140, 196});
  card->AddComponent<Engine::Image>()->SetSprite(std::move(sprite));
  return card;
}

void BM_TableFrame(benchmark::State& state) {
  // Declared before the world and therefore destroyed after it, since the world's images hold
  // sprites that came from this system.
  auto system = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen, {1080, 1920}, nullptr);
  Engine::World world({.fixedStep = true, .screenSize = {1080, 1920}});
  Engine::GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::Canvas>();
  root->AddComponent<Engine::CanvasScaler>();
  Engine::GameObject* background = world.CreateObject("Background", root);
  // Anchored to all four corners with no extra size, so it covers the whole canvas.
  background->rectTransform().SetAnchors({0, 0}, {1, 1});
  background->rectTransform().SetSizeDelta({0, 0});
  background->AddComponent<Engine::Image>()->SetSprite(system->sprites().AddPicture(
      "bg",
      Engine::ImageCodec::EncodePng(Engine::PixelImage(540, 960, {30, 90, 60, 255})).Value()));
  std::vector<std::shared_ptr<const Engine::Sprite>> faces;
  for (int i = 0; i < 53; ++i)
    faces.push_back(system->sprites().AddPicture("card" + std::to_string(i),
                                                 CardPictures()[static_cast<std::size_t>(i)]));
  // The background and 149 card pictures (cards, shadows and frames alike): 150 sprites.
  int sprites = 1;
  // With 53 faces for 149 cards, faces 0 to 42 appear three times and the rest twice.
  for (int i = 0; i < 149; ++i) {
    const float x = -450.0f + static_cast<float>(i % 7) * 150.0f;
    // Rows are 60 apart but cards are 196 high, so each card reaches under the next three rows and
    // the frame has real overdraw. The last card, 148, stands in row 21 at y = -760.
    const float y = 500.0f - static_cast<float>(i / 7) * 60.0f;
    Engine::GameObject* card = Card(world, root, faces[static_cast<std::size_t>(i % 53)], x, y);
    // Six cards are turned, five narrowed and fifteen made translucent. The three remainders never
    // meet on one index, so no card has two of these effects.
    if (i % 25 == 3) card->rectTransform().SetLocalRotationZ(12.0f);  // a shaking card
    if (i % 30 == 7)
      card->rectTransform().SetLocalScale({0.4f, 1.0f, 1.0f});  // a card turning over
    if (i % 10 == 5) card->GetComponent<Engine::Image>()->SetAlpha(0.6f);
    ++sprites;
  }
  // The labels sit at 880, 820 and 760, above the top row of cards, and are not included in the
  // sprite counter.
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* label = world.CreateObject("Label", root);
    label->rectTransform().SetAnchoredPosition({0.0f, 880.0f - static_cast<float>(i) * 60.0f});
    label->rectTransform().SetSizeDelta({800, 60});
    label->AddComponent<Engine::Text>()->SetText("Score " + std::to_string(1200 + i));
  }
  // The world is stepped only here. The loop renders the same still scene each time, so no update
  // cost enters the figure.
  world.StepFrames(2);
  for (auto _ : state) {
    system->renderer().Render(world);
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = sprites;
  // Read after the loop, so it describes the last frame rendered.
  state.counters["drawCalls"] = system->renderer().stats().drawCalls;
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

#ifdef KLONDIKE_LAYOUT_PREVIEW
// Wall time from spawning layout-preview until it reports its first drawn frame.
void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string bundle = KLONDIKE_LAYOUT_EXAMPLE;
  const std::string layout = bundle + "/example.layout.json";
  const std::string bundleArg = "example=" + bundle;
  // The first entry is both the program to spawn and its argv[0]. posix_spawn does not search
  // PATH, so it has to be a usable path.
  std::vector<std::string> args = {KLONDIKE_LAYOUT_PREVIEW, layout, "--bundle", bundleArg,
                                   "--first-frame"};
  std::vector<char*> argv;
  // Taken by reference, because argv must point into the strings args owns; args must not change
  // from here on. The null pushed afterwards ends the list, as posix_spawn requires.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The final 0 keeps a value already set in the environment. The child inherits the result
  // through environ.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) state.SkipWithError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      state.SkipWithError("spawn");
    // The parent has to drop its own write end. Otherwise read would never see the end of the
    // stream if the child quit without reporting, and the loop would hang.
    close(out[1]);
    std::string seen;
    char buffer[256];
    // Searches everything read so far, because the message may arrive split over two reads.
    while (seen.find("first frame") == std::string::npos) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    state.PauseTiming();
    // Closed before the wait, so a child that is still writing cannot block on a full pipe while
    // the parent waits for it.
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (seen.find("first frame") == std::string::npos)
      state.SkipWithError("no first frame reported");
    state.ResumeTiming();
  }
  state.SetLabel("layout-preview, example layout, 1080x1920 offscreen");
}
// The count is fixed because the parent mostly sleeps in read: the library normally picks its
// iterations by CPU time, which hardly grows here. Read the wall time, not the CPU column.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif

}  // namespace
