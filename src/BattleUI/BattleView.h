#pragma once
// What the battle shows in the world, read from the simulation and its
// event log, never written back: the camera following the hero inside the
// map, the ground, the night falling as a dark ring around the hero (its
// strength follows the monsters' night factor), the drops' pictures, and
// for each record of the log its look and sound: a hit flashes its unit and
// sounds, a damage number floats up, a death plays the death, a revive the
// revive, a level-up sounds, a lightning's chain crackles from its unit.
//
// Sounds go through the battle's throttle (SoundFXController). Its own
// random draws (none today) would use a stream of its own.
//
// One per battle scene, beside the battle manager; main thread only.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"

class DonViChienDau;
class ParticleChain;
struct BattleEvent;
namespace engine {
class Camera;
struct SpriteClip;
class Mesh2D;
}  // namespace engine

class BattleView : public engine::Component {
 public:
  static constexpr float kCameraSize = 9.6f;  // half the view's height, world units
  // The map: where units stand and the camera may look.
  engine::Rect mapRegion{-20.f, -20.f, 40.f, 40.f};
  // The view's size over its usual one (the developer's zoom).
  float zoomScale = 1.f;

  static BattleView* instance();
  engine::Camera* camera() const { return camera_.get(); }
  // 0 by day, 1 at full night.
  float nightAmount() const { return night_; }
  uint64_t seen() const { return seen_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void BuildGround();
  void Follow(const DonViChienDau* hero);
  void Apply(const BattleEvent& e);
  void DressDrops();
  void UpdateNight(const DonViChienDau* hero);
  // A one-shot animation of the art (a death, a hit, a level-up) at a point.
  void PlayEffect(const char* sheet, glm::vec2 at, float scale, float seconds = 0.f);
  // A chain of crackling particles from a unit to a point for its seconds
  // of game time (a lightning's chain).
  void PlayBeam(const DonViChienDau& from, glm::vec2 to, float seconds);
  void StepEffects();
  void DressChests();

  engine::WeakRef<engine::Camera> camera_;
  engine::WeakRef<engine::Mesh2D> nightRing_, nightSkirt_;
  struct Effect {
    engine::WeakRef<engine::GameObject> object;
    const engine::SpriteClip* clip = nullptr;
    float age = 0.f;
    float seconds = 0.f;  // 0: once through the clip
  };
  std::vector<Effect> effects_;
  std::vector<engine::WeakRef<engine::GameObject>> chests_;
  struct Chain {
    engine::WeakRef<ParticleChain> chain;
    engine::WeakRef<engine::GameObject> end;
    float seconds = 0.f;
  };
  std::vector<Chain> chains_;
  uint64_t seen_ = 0;
  float night_ = 0.f;
};
