/*
 * Spawns, moves and draws short-lived particles. Simulate ages the living ones, drops the expired,
 * then adds what bursts and the steady rate owe for the step; Draw turns each survivor into a
 * quad. The clock and the fractional carry persist between steps, and Play resets both.
 */
#include "Engine/Render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Random.h"

namespace engine {

void ParticleEmitter::Awake() {
  // Replaces the generator, so a seed set before Awake is lost.
  rng_ = Rng(Random::Presentation().NextU32(), Random::Presentation().NextU32());
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  // Restarts the cycle without removing particles that are still alive.
  time_ = 0;
  rateCarry_ = 0;
}

void ParticleEmitter::Stop() { playing_ = false; }
void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  // At the limit new particles are dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const float angle = glm::radians(Between(angleDegrees));
  // The square root spreads particles evenly over the disc, where a plain factor would crowd the
  // centre: with radius 2, a draw of 0.25 lands at distance 1.
  const float r = shapeRadius * std::sqrt(rng_.value());
  const float a = 6.2831853f * rng_.value();
  // Local particles start around zero because Draw applies the emitter's transform to them.
  const glm::vec2 origin = worldSpace ? glm::vec2(transform().position()) : glm::vec2(0.f);
  Particle p;
  p.position = origin + r * glm::vec2(std::cos(a), std::sin(a));
  p.velocity = Between(startSpeed) * glm::vec2(std::cos(angle), std::sin(angle));
  p.age = 0;
  // Draw divides by life, so it must stay above zero.
  p.life = std::max(Between(lifetime), 1e-3f);
  p.size = Between(startSize);
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds < 0) seconds = 0;
  // Existing particles move before new ones spawn, so a newcomer is first drawn at age 0.
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;

  const float before = time_;
  time_ += seconds;
  for (const ParticleBurst& b : bursts) {
    // A burst fires when the cycle's clock passes its time (every cycle when looping).
    const float cycle = std::max(duration, 1e-3f);
    // A long step can span several cycles, so each one touched is tested: with duration 1, going
    // from 0.9 to 2.1 fires a looping burst at time 0 twice, at 1 and 2.
    const float first = std::floor(before / cycle), last = std::floor(time_ / cycle);
    for (float c = first; c <= last; ++c) {
      const float at = c * cycle + b.time;
      // The interval includes its start but not its end, so a burst on the boundary of two steps
      // fires once, and one at time 0 fires in the first step that advances the clock.
      if (at >= before && at < time_ && (looping || c == 0)) Emit(b.count);
    }
  }
  // The fraction carries over, keeping the rate true at any frame length: at 10 a second, steps of
  // 0.25 emit 2, then 3.
  rateCarry_ += rateOverTime * seconds;
  const int due = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(due);
  Emit(due);
  // Comes last so that the final step still emits its share.
  if (!looping && time_ >= duration) playing_ = false;
}

void ParticleEmitter::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  const Sprite* picture = sprite ? sprite : context.white;
  const Texture* texture = picture ? picture->texture : nullptr;
  UvRect uv;
  if (picture) uv = sprite ? picture->uv() : UvRect{picture->uv().center(), picture->uv().center()};
  // Particles live in world space (or the emitter's space): place each quad
  // around its particle, turned along its motion when stretched.
  const glm::mat4 toPixel = worldSpace ? context.worldToPixel : context.worldToPixel * transform().LocalToWorld();
  bool any = false;
  for (const Particle& p : particles_) {
    const float life = p.age / p.life;
    const float size = p.size * sizeOverLife.Evaluate(life);
    Color c = Color::Lerp(startColor, endColor, life);
    c.a *= alphaOverLife.Evaluate(life);
    if (size <= 0 || c.a <= 0) continue;
    glm::mat4 local(1.f);
    local[3] = glm::vec4(p.position, 0.f, 1.f);
    glm::vec2 half{size * 0.5f, size * 0.5f};
    if (renderMode == ParticleRenderMode::Stretched) {
      const float speed = glm::length(p.velocity);
      // A particle at rest has no direction to normalise and lies along x.
      const glm::vec2 dir = speed > 1e-6f ? p.velocity / speed : glm::vec2(1, 0);
      local[0] = glm::vec4(dir, 0, 0);
      local[1] = glm::vec4(-dir.y, dir.x, 0, 0);
      // Half the streak's length: size 0.2, lengthScale 2, speed 4 and velocityScale 0.1 give 0.5
      // * (0.4 + 0.4) = 0.4.
      half.x = 0.5f * (size * lengthScale + speed * velocityScale);
    }
    // The call must stand left of the ||; the other way round, no quad would be added after the
    // first visible one.
    any = AddLocalQuad(context, toPixel * local, -half, half, uv.lo, uv.hi, c.ToRgba8(), texture, blend) || any;
  }
  if (any) ++context.drawn;
}

}  // namespace engine
