#pragma once
// Particles: bursts at set times and a steady rate, each particle with a
// life, a speed and direction, a size and colour that follow curves over
// its life, under gravity. A stretched emitter draws each particle as a
// streak along its motion (sparks, beams from source to target).
//
// Emitters are presentation only: they simulate only when drawn (a renderer
// is attached), from their own random stream, never the simulation's.

#include <cstdint>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Render/Renderable.h"
#include "Engine/Rng.h"

namespace engine {

enum class ParticleRenderMode : uint8_t { Billboard, Stretched };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

class ParticleEmitter : public Renderable {
 public:
  SpriteRef sprite = nullptr;  // null: plain squares
  float duration = 1.f;        // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  int maxParticles = 500;

  float rateOverTime = 10.f;  // particles a second
  std::vector<ParticleBurst> bursts;

  glm::vec2 lifetime{1.f, 1.f};  // random between the two, seconds
  glm::vec2 startSpeed{2.f, 2.f};
  glm::vec2 startSize{0.2f, 0.2f};
  float shapeRadius = 0.f;                  // particles start within this circle
  glm::vec2 angleDegrees{0.f, 360.f};       // direction range
  glm::vec2 gravity{0.f, 0.f};              // world units per second squared
  Color startColor = Color::White();
  Color endColor = Color::White();          // colour reached at the end of life
  Curve sizeOverLife;                        // factor over life 0..1 (empty: 1)
  Curve alphaOverLife;                       // factor over life 0..1 (empty: 1)
  bool worldSpace = true;                    // particles stay where they were emitted
  BlendMode blend = BlendMode::Alpha;

  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2.f;    // stretched: length = size x lengthScale + speed x velocityScale
  float velocityScale = 0.f;

  void Play();
  void Stop();  // no new particles; living ones finish
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Particles draw from the presentation stream unless seeded.
  void SetSeed(uint64_t seed) { rng_ = Rng(seed); }

  // One step of the simulation (the renderer calls it once per drawn frame).
  void Simulate(float seconds);

  void PrepareFrame(float deltaTime) override { Simulate(deltaTime); }
  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;

 private:
  struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float age;
    float life;
    float size;
  };
  float Between(glm::vec2 range) { return rng_.Range(std::min(range.x, range.y), std::max(range.x, range.y)); }
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float rateCarry_ = 0;
  Rng rng_;
};

}  // namespace engine
