/*
 * Plays two kinds of table effects: spark bursts at the foundations and wand animations from a
 * pool that grows on demand. BuildContent has to create the foundation systems before they can be
 * placed, scaled or played, as empty slots are skipped. A burst starts in PlayFoundationCollectFx,
 * which spreads the sparks on a ring and sets updateOn; Update then steers them frame by frame and
 * goes idle once no burst is alive. Wands run independently of this and return to the pool through
 * their completion callback.
 */
#include "GameVFX.h"

#include <algorithm>
#include <cmath>

#include "GameLayoutResolve.h"
#include "RulesLog.h"
#include "TableTimings.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystemRenderer.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// Must stay above zero: SteerParticles takes a spark's direction from its position, and a spark at
// the centre would stand still.
constexpr float kEmitRadius = 36;

}  // namespace

float GameVFX::FoundationFxScale(float width, float height) {
  // Portrait, square and empty sizes keep scale 1. A 1920 by 1080 screen gives about 1.78.
  if (height >= width || width <= 0 || height <= 0) return 1.0f;
  return std::max(width, height) / std::min(width, height);
}

float GameVFX::WandScale(float width, float height) {
  // The smaller ratio wins, so the wand fits both directions: 1080 by 2400 gives min(1, 1.25) = 1.
  // A square screen uses the landscape reference.
  if (width < height) return std::min(width / 1080.0f, height / 1920.0f);
  return std::min(width / 1920.0f, height / 1080.0f);
}

void GameVFX::BuildContent() {
  for (std::size_t i = 0; i < foundationsPs.size(); ++i) {
    // Slots already filled are kept, so a repeated call creates only what is absent.
    if (foundationsPs[i]) continue;
    Engine::GameObject* object =
        world().CreateObject("FoundationFx" + std::to_string(i), gameObject());
    auto* ps = object->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = TableTimings::burst_emit_duration;
    // Nothing is emitted over time; PlayFoundationCollectFx emits the whole burst in one call.
    ps->emissionRate = 0;
    ps->maxParticles = 28;
    ps->minLifetime = TableTimings::burst_life * 0.7f;
    ps->maxLifetime = TableTimings::burst_life;
    ps->minSpeed = 60;
    ps->maxSpeed = 120;
    ps->startSize = 30;
    ps->startColor = {1.0f, 0.92f, 0.55f, 1};
    if (sparkSprite) object->AddComponent<Engine::ParticleSystemRenderer>()->sprite = sparkSprite;
    ps->Stop(true);  // it started on creation, before these settings
    foundationsPs[i] = ps;
  }
}

void GameVFX::PlaceOverFoundations(const BaseGameLayoutResolve& layout) {
  for (int i = 0; i < 4; ++i) {
    if (foundationsPs[static_cast<std::size_t>(i)]) {
      foundationsPs[static_cast<std::size_t>(i)]->rectTransform().SetLocalPosition(
          layout.GetFoundationPos(i));
    }
  }
}

void GameVFX::OnEnable() {
  const Engine::Vector2 screen = world().screenSize();
  UpdateFoundationFxScale(screen.y >= screen.x);
}

void GameVFX::UpdateFoundationFxScale(bool port) {
  const Engine::Vector2 screen = world().screenSize();
  const float s = port ? 1.0f : FoundationFxScale(screen.x, screen.y);
  for (Engine::ParticleSystem* ps : foundationsPs) {
    if (ps) ps->rectTransform().SetLocalScale({s, s, 1});
  }
  // These systems get the same scale but are neither created nor played here.
  for (Engine::ParticleSystem* ps : matchFoundationsPs) {
    if (ps) ps->rectTransform().SetLocalScale({s, s, 1});
  }
}

// One burst per foundation at a time: a second landing during the burst adds nothing.
void GameVFX::PlayFoundationCollectFx(int i) {
  if (i < 0 || i >= 4) return;
  Engine::ParticleSystem* ps = foundationsPs[static_cast<std::size_t>(i)];
  if (!ps || ps->isAlive()) return;
  ps->Play();
  ps->Emit(ps->maxParticles);
  // The sparks start on a ring inside the card, each on its own way out: from the very
  // centre they would have no outward direction to follow.
  int k = 0;
  for (Engine::Particle& p : ps->particles()) {
    float length = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
    // The emitted velocity serves only as a direction. A spark with (30, 40) has length 50 and
    // starts at (21.6, 28.8).
    Engine::Vector2 way = p.velocity;
    if (length < 1e-5f) {
      // Sparks without a usable velocity are spread evenly by index: with 28 particles, number 7
      // starts a quarter turn round. The cosine and sine already have length 1.
      const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(ps->maxParticles);
      way = {std::cos(angle), std::sin(angle)};
      length = 1;
    }
    p.position = {way.x / length * kEmitRadius, way.y / length * kEmitRadius};
    ++k;
  }
  // The burst's clock starts below zero and reaches zero after burst_lead, which shifts the
  // reading of the speed curve by that time.
  particleSysTimeArray[static_cast<std::size_t>(i)] = -TableTimings::burst_lead;
  updateOn = true;
}

void GameVFX::SteerParticles(Engine::ParticleSystem& ps, float t) {
  // All sparks of a burst share one speed at a given moment. It replaces their velocity on every
  // call, so the start speeds set in BuildContent do not last.
  const float v = speedCurve.Evaluate(t) * speed;
  for (Engine::Particle& p : ps.particles()) {
    const float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
    p.velocity = length < 1e-5f
                     ? Engine::Vector2{0, 0}
                     : Engine::Vector2{p.position.x / length * v, p.position.y / length * v};
    // Sparks shrink and fade as they die.
    const float life = p.lifetime > 0 ? std::clamp(p.remaining / p.lifetime, 0.0f, 1.0f) : 0.0f;
    p.color.a = life;
    // The size goes from the full start size down to 35 percent: at half life, 30 * 0.675 = 20.25.
    p.size = ps.startSize * (0.35f + 0.65f * life);
  }
}

void GameVFX::Update() {
  if (!updateOn) return;
  // Cleared first and set again by each living burst, so the frame after the last one dies does no
  // more work.
  updateOn = false;
  for (std::size_t i = 0; i < foundationsPs.size(); ++i) {
    Engine::ParticleSystem* ps = foundationsPs[i];
    if (!ps || !ps->isAlive()) continue;
    updateOn = true;
    // Each foundation has its own clock, so overlapping bursts stay independent of each other.
    particleSysTimeArray[i] += world().clock().deltaTime();
    SteerParticles(*ps, particleSysTimeArray[i]);
  }
}

int GameVFX::WandsInUse() const {
  return static_cast<int>(
      std::count_if(useMagicVfxPool.begin(), useMagicVfxPool.end(),
                    [](const UseMagicWandVFX* vfx) { return vfx->gameObject()->activeSelf(); }));
}

UseMagicWandVFX& GameVFX::TakeWand() {
  for (UseMagicWandVFX* vfx : useMagicVfxPool) {
    // An inactive object is the pool's only sign of a free wand. A new one is created only when
    // all are active.
    if (!vfx->gameObject()->activeSelf()) return *vfx;
  }
  UseMagicWandVFX& vfx = UseMagicWandVFX::Create(world(), *gameObject(), wandSprite, sparkSprite);
  useMagicVfxPool.push_back(&vfx);
  return vfx;
}

void GameVFX::PlayUseMagicVFX(bool alignLeft, Engine::RectTransform& rtf,
                              std::function<void()> onEffect) {
  UseMagicWandVFX& vfx = TakeWand();
  // Activation marks the wand as taken, so a further request made while it plays gets a different
  // one.
  vfx.gameObject()->SetActive(true);
  // A reused wand may sit before siblings added later; this puts it after them again.
  vfx.rectTransform().SetAsLastSibling();
  // The canvas already scales the screen to its reference size; the wand's own scale
  // applies over what the canvas does not.
  const Engine::Vector2 screen = world().screenSize();
  const Engine::Canvas* canvas = gameObject()->GetComponentInParent<Engine::Canvas>();
  const float canvasScale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  // On a 540 by 960 screen WandScale is 0.5; if the canvas already scales by 0.5, the wand keeps
  // scale 1 and isn't shrunk twice.
  const float s = WandScale(screen.x, screen.y) / canvasScale;
  vfx.rectTransform().SetLocalScale({s, s, 1});
  Log(alignLeft ? "ShowIn" : "ShowInRight");
  vfx.alignLeft = alignLeft;
  vfx.rectTransform().SetLocalPosition(rtf.localPosition());
  vfx.onComplete = [&vfx, onEffect = std::move(onEffect)] {
    // The wand is back in the pool before the caller's effect runs.
    vfx.gameObject()->SetActive(false);
    if (onEffect) onEffect();
  };
  // Dividing by the scale expresses the target's width in the wand's own units: 120 at scale 0.5
  // becomes 240. The lower bound prevents a division by zero.
  vfx.Play(rtf.rect().width / std::max(s, 1e-3f));
}

}  // namespace Dev::Klondike
