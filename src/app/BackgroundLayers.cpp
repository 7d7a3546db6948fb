/*
 * Assembles the background's object tree, drawn on a canvas of its own with its own sorting order:
 * a plain felt layer, the home picture, two sight pictures, and the bird and fog players with
 * their templates. The tree is put together asleep, the manager's pointers are filled in, and only
 * then is the root activated. Pictures come from the sprite registry; without one the tree is
 * still complete, only with empty sprites.
 */
#include "BackgroundLayers.h"

#include <string>

#include "BackgroundManager.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ParticleSystem.h"
#include "engine/ParticleSystemRenderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRegistry.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr Engine::Color kNoPicture{0.09f, 0.38f, 0.24f, 1};  // felt, until a picture is in
// One full wing beat, so each of the two pictures shows for 0.16 s.
constexpr float kFlapSeconds = 0.32f;
// The middle of the puffs' 26 to 34 s lifetime. Much less would let the fog begin thin and take
// time to fill up, so change the two together.
constexpr float kFogPrewarm = 30.0f;

using SpritePtr = std::shared_ptr<const Engine::Sprite>;

Engine::GameObject* Stretched(Engine::World& world, const char* name, Engine::GameObject* parent) {
  Engine::GameObject* object = world.CreateObject(name, parent);
  Engine::RectTransform& rect = object->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return object;
}

// Gives null without a registry, so the templates can be built either way.
SpritePtr Kit(Engine::SpriteRegistry* sprites, const std::string& name) {
  return sprites ? sprites->Get("common", "ui/" + name + ".png") : nullptr;
}

// A bird whose wings beat by swapping its two pictures.
Engine::GameObject* BirdTemplate(Engine::World& world, Engine::GameObject* parent,
                                 Engine::SpriteRegistry* sprites) {
  Engine::GameObject* bird = world.CreateObject("Bird", parent);
  bird->rectTransform().SetSizeDelta({96, 64});
  auto* image = bird->AddComponent<Engine::Image>();
  const SpritePtr up = Kit(sprites, "bird_0"), down = Kit(sprites, "bird_1");
  image->SetSprite(up);
  image->SetRaycastTarget(false);
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "flap";
  clip->length = kFlapSeconds;
  clip->loop = true;
  // The curve rises from 0 to 1 over the clip, so t below 0.5 is the first half of the beat. The
  // lambda holds shared pointers to both pictures, which keeps them alive as long as the clip. It
  // looks up the Image on the object it is handed rather than capturing this one, so the clip is
  // not tied to the template.
  clip->tracks.push_back({"", Engine::AnimationCurve::Linear(0, 0, kFlapSeconds, 1),
                          [up, down](Engine::GameObject& object, float t) {
                            object.GetComponent<Engine::Image>()->SetSprite(t < 0.5f ? up : down);
                          }});
  auto* animator = bird->AddComponent<Engine::Animator>();
  animator->AddClip(clip);
  animator->SetDefaultClip("flap");
  // Left inactive because this is only a template, which should not show or flap itself.
  bird->SetActive(false);
  return bird;
}

// Banks of fog rolling in from the left at three heights of the picture.
Engine::GameObject* FogTemplate(Engine::World& world, Engine::GameObject* parent,
                                Engine::SpriteRegistry* sprites) {
  Engine::GameObject* fog = Stretched(world, "Fog", parent);
  const SpritePtr puff = Kit(sprites, "fog_puff");
  int bank = 0;
  for (const float height : {0.18f, 0.32f, 0.46f}) {
    Engine::GameObject* emitter = world.CreateObject("FogBank" + std::to_string(bank++), fog);
    // Both anchors sit at one point on the left edge, so a bank keeps its share of the height at
    // any screen size.
    emitter->rectTransform().SetAnchorMin({0, height});
    emitter->rectTransform().SetAnchorMax({0, height});
    // Half of a 640 wide puff is 320, so one centred here ends 30 units outside the edge and
    // drifts in instead of popping up in view.
    emitter->rectTransform().SetAnchoredPosition({-350, 0});
    auto* effect = emitter->AddComponent<Engine::ParticleSystem>();
    // A few wide puffs: each is drawn over much of the screen, and the software renderer
    // pays for every pixel of each.
    effect->emissionRate = 0.15f;
    // At 0.15 puffs a second and about 30 s of life, 4.5 are alive on average, so the cap lies
    // just above the normal load. The three banks together never exceed 15.
    effect->maxParticles = 5;
    // With the speeds below, a puff travels between 45 * 26 = 1170 and 70 * 34 = 2380 units before
    // it ends. Shorter lives or lower speeds could make it vanish in mid-screen.
    effect->minLifetime = 26;
    effect->maxLifetime = 34;
    effect->minSpeed = 45;
    effect->maxSpeed = 70;
    effect->directionDegrees = 0;
    effect->spreadDegrees = 12;
    effect->startSize = 640;
    effect->startColor = {1, 1, 1, 0.22f};
    emitter->AddComponent<Engine::ParticleSystemRenderer>()->sprite = puff;
  }
  fog->SetActive(false);
  return fog;
}

// Background layers take no pointer hits, so they cannot catch a tap meant for something else.
Engine::Image* Layer(Engine::World& world, const char* name, Engine::GameObject* parent) {
  auto* image = Stretched(world, name, parent)->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

void BuildBackgroundLayers(Engine::SceneBuild& build, Engine::SpriteRegistry* sprites,
                           GameTheme* theme, std::string animationTable) {
  Engine::World& world = build.world();
  Engine::GameObject* root = build.CreateRoot("BackgroundManager");
  root->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<Engine::Canvas>()->SetSortingOrder(background_sorting_order);
  Layer(world, "Felt", root)->SetColor(kNoPicture);
  root->SetActive(false);  // wakes once its fields are set
  auto* manager = root->AddComponent<BackgroundManager>();
  manager->gameTheme = theme;
  manager->homeBgCanvas = Stretched(world, "homeBgCanvas", root);
  manager->homeBgImg = Layer(world, "homeBgImg", manager->homeBgCanvas);
  manager->homeBgRtf = &manager->homeBgImg->rectTransform();
  manager->sightBgCanvas = Stretched(world, "sightBgCanvas", root);
  manager->sightBgImgs = {Layer(world, "sightBg0", manager->sightBgCanvas),
                          Layer(world, "sightBg1", manager->sightBgCanvas)};
  // Both sight layers cover the same area; only the first is opaque at the start, although the
  // canvas holding them is inactive until a sight is shown.
  manager->sightBgImgs[1]->SetAlpha(0);
  manager->sightBgCanvas->SetActive(false);
  manager->homePicture = "backgrounds/home.jpg";
  manager->config = std::move(animationTable);
  Engine::GameObject* players = world.CreateObject("Animations", root);
  manager->birdAnimation = players->AddComponent<BirdAnimation>();
  // The templates are children of the players' object, under the sleeping root, and are assigned
  // before it wakes.
  manager->birdAnimation->birdTemplate = BirdTemplate(world, players, sprites);
  manager->fogAnimation = players->AddComponent<FogAnimation>();
  manager->fogAnimation->fogTemplate = FogTemplate(world, players, sprites);
  manager->fogAnimation->prewarmSeconds = kFogPrewarm;
  // Has to stay last: a field set after this line would come too late for what the components do
  // on waking.
  root->SetActive(true);
}

}  // namespace Dev::Klondike
