#pragma once
// One flying reward icon: shown, it drifts from where it appeared to a
// random point of its box while it grows to full size, then shrinks while
// it flies to its counter (its target) and, there, raises onFlyingFinished
// with its share of the amount and goes back to the object pool. All on real
// time. An icon without a target shrinks away where it drifted to and then
// arrives all the same: its share is credited once and it returns to the
// pool. Disabled mid-flight, its tweens are killed and it neither credits
// nor returns; enabled again it launches anew.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Templates/Templates.h"

class SpawnResourceController;

// What a template's icons carry (set up in the layout).
struct FlySettings {
  // The most icons one flight of the template spawns.
  int32_t FlyItemMaxCount = 10;
  // The counter the icons fly to.
  engine::WeakRef<engine::GameObject> target;
  // Half-widths of the drift box around the spawner's origin.
  glm::vec2 randomPosRange{100.f, 100.f};
  // Least and most seconds of the drift, and of the flight to the counter.
  glm::vec2 firstScaleTimeRange{0.3f, 0.5f};
  glm::vec2 moveBackTimeRange{0.4f, 0.7f};
  // Raised with the icon's share on arrival; may be empty.
  std::function<void(int64_t amount)> onFlyingFinished;
};

class FlyResource : public engine::Component {
 public:
  FlySettings settings;
  // Looked up on the first launch.
  engine::WeakRef<SpawnResourceController> spawnResourceController;
  // The share of the amount this icon carries.
  int64_t amount = 0;

  // The drift, flight and arrival; the arrival's count of this hand-out.
  enum class Phase { Idle, Drifting, Flying, Arrived };
  Phase phase() const { return phase_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Launch();
  void Fly();
  void Arrive();
  void KillTweens();

  Phase phase_ = Phase::Idle;
};

// A template of icons: its copies carry a FlyResource with the settings.
struct FlyTemplate {
  engine::TemplatePtr object;
  FlySettings settings;

  // A template named `name` (a pool per name): the FlyResource, then what
  // `build` adds (the icon's picture). An empty template spawns nothing.
  static FlyTemplate Make(std::string name, FlySettings settings, engine::RootBuilder build = {});
  explicit operator bool() const { return static_cast<bool>(object); }
};
