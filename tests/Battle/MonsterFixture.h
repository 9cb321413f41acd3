#pragma once
// A battle with a hero at the origin and helpers for monsters that think:
// a monster with a mover and a visual (brains and trees added before it
// wakes), weapons on it whose shots are recorded, and the shots since the
// last look.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"

// A shot as the weapon made it: where, which way, at what, at whom.
struct RecordedShot {
  glm::vec2 position{0.f};
  glm::vec2 direction{0.f};
  glm::vec2 targetPoint{0.f};
  SatThuongDT record;
  const VukhiCls* weapon = nullptr;
};

// A dealer that only records its activation.
class RecordingDealer : public SatThuongCls {
 public:
  static std::vector<RecordedShot>* log;
  DealerKind Kind() const override { return DealerKind::SatThuongDanBayCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override {
    if (EndActivation()) ReturnToPool();
  }
};

// A visual that remembers what it was asked.
class RecordingVisual : public UnitVisual {
 public:
  bool running = false;
  float runSpeed = 0;
  std::vector<VisualState> states;
  void SetRunning(bool value) override { running = value; }
  void SetRunSpeed(float speed) override { runSpeed = speed; }
  void SetVisualState(VisualState state) override { states.push_back(state); }
};

class MonsterFixture : public BattleFixture {
 protected:
  struct Monster {
    DonViChienDau* unit = nullptr;
    SimpleMove* mover = nullptr;
    RecordingVisual* visual = nullptr;
    engine::GameObject& object() const { return unit->gameObject(); }
    glm::vec2 position() const { return unit->Position(); }
  };

  MonsterFixture();
  ~MonsterFixture() override;

  // Starts the battle (hero at the origin) with the clock running.
  void StartFighting();
  // A registered monster at the point with a mover (speed 3, radius 0.5,
  // instant turns) and a visual child; `extra` adds the rest before it wakes.
  Monster MakeThinker(glm::vec2 at, const std::function<void(Monster&)>& extra = {},
                      UnitStat stats = Stats(100, 10), int bossType = 0);
  // A weapon child of the object (ready, range 10) whose shots are recorded.
  VukhiCls* AddWeapon(engine::GameObject& parent, const std::string& name = "Gun", glm::vec2 offset = glm::vec2(0.f));
  // The shots since the last call.
  std::vector<RecordedShot> Shots();

  engine::TemplatePtr dealer;
  std::vector<RecordedShot> shots;
  std::size_t shotsSeen = 0;
};
