/*
 * Moves particles over time and turns an emission rate into whole particles. Simulate moves and
 * removes the existing ones before emitting, so new particles first move in the following step.
 * Stop ends emission only, and Update goes on simulating what is still alive.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "World.h"

namespace Engine {

namespace {
constexpr float degToRad = 3.14159265358979323846f / 180.0f;
}

// Live particles belong to the original; a copy starts empty and stopped.
std::unique_ptr<Component> ParticleSystem::Clone() const {
  // The copy constructor brings the settings along with the running state, which is then reset.
  auto copy = std::make_unique<ParticleSystem>(*this);
  copy->particles_.clear();
  copy->playing_ = false;
  copy->playTime_ = 0.0f;
  copy->emitDebt_ = 0.0f;
  return copy;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  // A looping system freezes while the world's AmbientResting holds; a one-shot system runs on.
  if (!isAlive() || (loop && world().AmbientResting())) return;
  Simulate(world().clock().deltaTime());
  MarkVisualChange();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Random& random = world().random();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees.
    const float angle = (directionDegrees + random.Range(-0.5f, 0.5f) * spreadDegrees) * degToRad;
    const float speed = random.Range(minSpeed, maxSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = std::max(0.001f, random.Range(minLifetime, maxLifetime));
    p.remaining = p.lifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  for (Particle& p : particles_) {
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    p.remaining -= seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0.0f; });
  if (!playing_) return;
  playTime_ += seconds;
  // At 10 per second, a step of 0.25 s adds 2.5: two are emitted and 0.5 carries over, so the next
  // step emits three. Particles refused by maxParticles are not owed later.
  emitDebt_ += emissionRate * seconds;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  // Float sums of frame steps fall just short of round durations.
  if (!loop && playTime_ + 1e-4f >= duration) playing_ = false;
}

}  // namespace Engine
