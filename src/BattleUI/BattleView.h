#pragma once
// What the battle shows in the world, read from the simulation and its
// event log, never written back: the camera following the hero inside the
// map, the ground, the night falling as a dark ring around the hero (its
// strength follows the monsters' night factor), the drops' pictures, and
// for each record of the log its look and sound: a hit flashes its unit and
// sounds, a damage number floats up, a death plays the death, a revive the
// revive, a level-up sounds.
//
// Sounds go through the battle's throttle (SoundFXController). Its own
// random draws (none today) would use a stream of its own.
//
// One per battle scene, beside the battle manager; main thread only.

#include <cstdint>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"

class DonViChienDau;
struct BattleEvent;
namespace engine {
class Camera;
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

  engine::WeakRef<engine::Camera> camera_;
  engine::WeakRef<engine::Mesh2D> nightRing_, nightSkirt_;
  uint64_t seen_ = 0;
  float night_ = 0.f;
};
