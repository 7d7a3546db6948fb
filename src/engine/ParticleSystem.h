// A simple 2D particle system in its object's local space: emits at a rate or in bursts,
// moves particles by velocity and gravity over game time, and drops them at the end of
// their life. Game code may read and change the live particles. Draws nothing itself.
// Uses the world's random generator. Main thread only.
#pragma once

#include <vector>

#include "Behaviour.h"
#include "Color.h"
#include "Vector2.h"

namespace Engine {

struct Particle {
  Vector2 position;
  Vector2 velocity;
  float lifetime = 1.0f;   // total seconds
  float remaining = 1.0f;  // seconds left
  float size = 10.0f;
  float rotation = 0.0f;  // degrees
  Color color = Color::White();
};

class ParticleSystem : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override;

  // Emission settings.
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second while playing
  int maxParticles = 200;
  float minLifetime = 1.0f, maxLifetime = 1.0f;
  float minSpeed = 100.0f, maxSpeed = 100.0f;
  float directionDegrees = 90.0f;  // up
  float spreadDegrees = 360.0f;    // full circle around the direction
  float startSize = 10.0f;
  Color startColor = Color::White();
  Vector2 gravity{};

  void Play();
  // Stops emitting; live particles run out unless cleared.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::vector<Particle>& particles() { return particles_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // One simulation step; Update calls it with the frame's deltaTime.
  void Simulate(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;
};

}  // namespace Engine
