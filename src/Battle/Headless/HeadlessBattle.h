#pragma once
// A whole battle played without a window: the battle scene (player and
// battle managers, wave spawner, movement system, pool, sound effects, the
// power-up offer) on a runtime stepped at a fixed 60 Hz, fed by a driver
// that moves the stick each tick and answers the battle's decisions (the
// power-up choice, the revive offer). The battle runs to its end (the end
// decision, answered) or to a tick limit. The same battle record, seed and
// driver give the same event log, bit for bit.
//
//   HeadlessBattle run;
//   BattleBot bot;
//   run.Start(battle);
//   HeadlessBattleReport report = run.Run(bot, 9000);
//
// Tests, the battle tool and the benchmarks drive battles through it. Main
// thread only; one at a time (the managers are single instances).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "Battle/BattleEventLog.h"
#include "Engine/Rect.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/SharedTypes.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
class HeadlessBattle;
class PowerUpGroup;
class QuanlyManchoi;
class QuanlyNguoichoi;
class SimpleMoveSystem;
class VuskWaveSpawner;
struct BattleData;

// What plays the battle: the stick and the answers to its decisions.
class BattleInput {
 public:
  virtual ~BattleInput() = default;
  // The stick this tick: length at most 1, zero when released.
  virtual glm::vec2 Stick(HeadlessBattle& battle) = 0;
  // Which of the offered power-ups to pick (an index into offers).
  virtual int PickOffer(HeadlessBattle& /*battle*/, std::span<const BuffData> /*offers*/) { return 0; }
  // Whether to take the revive offered.
  virtual bool AcceptRevive(HeadlessBattle& /*battle*/) { return false; }
};

struct HeadlessBattleReport {
  int result = 0;  // 1 won, 2 lost, 0 not over within the ticks
  int ticks = 0;
  double simulatedSeconds = 0;  // game time since the first move
  int waves = 0;                // waves started
  int64_t kills = 0;
  int level = 0;
  int powerUps = 0;
  int chests = 0;
  int revives = 0;
  int64_t damageTaken = 0;
  int64_t heroHP = 0;
  double msPerTick = 0;
  uint64_t hash = 0;  // of the event log
  uint64_t events = 0;
  Ref<BattleData> answer;  // the finish answer's record, when there was one

  // win|lose|unfinished, then the figures, on one line.
  std::string Line() const;
};

class HeadlessBattle {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr engine::Rect kMapRegion{-20, -30, 40, 60};

  // On the given runtime (the caller's, when the client shares it), else on
  // a runtime of its own; which layers hit which is set on it.
  explicit HeadlessBattle(engine::Runtime* runtime = nullptr);
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // A crowd to measure and test with: every wave of the record starts at
  // once, the counts of its unit lines scaled to sum to about `monsters`,
  // the units coming 0.01 s apart in groups of `perGroup`.
  static void CrowdWaves(BattleData& battle, int monsters, int perGroup);

  // Starts the battle through the player manager, as a start answer does.
  void Start(Ref<BattleData> battle);
  // One tick: the stick, one frame, the open decisions answered. False once
  // the battle has ended (and its end was answered).
  bool Tick(BattleInput& input);
  // Ticks until the end or maxTicks; the report of the battle so far.
  HeadlessBattleReport Run(BattleInput& input, int maxTicks);
  HeadlessBattleReport Report() const;
  bool Ended() const;

  // Every record of the event log as it is published (drained each tick).
  void SetEventSink(std::function<void(const BattleEvent&)> sink) { sink_ = std::move(sink); }

  engine::Runtime& runtime() const { return *runtime_; }
  QuanlyNguoichoi& player() const { return *player_; }
  QuanlyManchoi& manager() const { return *manager_; }
  SimpleMoveSystem& moveSystem() const { return *moveSystem_; }
  VuskWaveSpawner& spawner() const { return *spawner_; }
  engine::GameObject& scene() const { return *scene_; }
  int ticks() const { return ticks_; }

 private:
  void Drain();
  void AnswerDecisions(BattleInput& input);

  std::unique_ptr<engine::Runtime> ownRuntime_;
  engine::Runtime* runtime_ = nullptr;
  engine::GameObject* playerObject_ = nullptr;
  engine::GameObject* scene_ = nullptr;
  QuanlyNguoichoi* player_ = nullptr;
  QuanlyManchoi* manager_ = nullptr;
  VuskWaveSpawner* spawner_ = nullptr;
  SimpleMoveSystem* moveSystem_ = nullptr;
  PowerUpGroup* offers_ = nullptr;
  std::function<void(const BattleEvent&)> sink_;
  glm::vec2 stick_{0.f};
  uint64_t drained_ = 0;
  int ticks_ = 0;
  double tickSeconds_ = 0;  // wall time spent in ticks
  double simulatedSeconds_ = 0;
  int64_t kills_ = 0;
  int64_t damageTaken_ = 0;
  int reviveAsked_ = 0;      // the revive decision asked of the driver
  int reviveAskedTick_ = 0;
};
