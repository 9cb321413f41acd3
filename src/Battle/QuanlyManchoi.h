#pragma once
// The battle manager: runs one battle inside the battle scene, from the
// battle record handed over by the player manager to its end.
//
// It owns the battle clock (a day of the record's length, then a night of
// the configured length, both standing until the player's first move), the
// night's speed-up of the monsters (their time factor ramps from 1 to
// NightTimeScale over TransitionTime seconds, and their hits on the hero
// grow by the same factor), the registry of the monsters in play with the
// target queries, the battle counters sent with the finish request, every
// hit (ApplyDamage) and death, and every end: victory, the night run out,
// the world boss's day over, quit, the hero down.
//
// One manager per battle scene; `instance()` answers the live one. Its
// record of what happens is Events(); its random streams Random(); the
// points where it waits for the player Decisions().
//
// Main thread only.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BattleDecisions.h"
#include "Battle/BattleEventLog.h"
#include "Battle/BattleRandom.h"
#include "Battle/BattleTypes.h"
#include "Battle/SatThuongDT.h"
#include "Battle/UnitEvent.h"
#include "Engine/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/OrderedMap.h"
#include "Engine/Routine.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class BattlePool;
class CameraFollowing;
class DonViChienDau;
class VuskWaveSpawner;
struct BattleData;

class QuanlyManchoi : public engine::Component {
 public:
  using Counters = engine::OrderedMap<std::string, int64_t>;

  static QuanlyManchoi* instance();
  // The battle's object pool (damage dealers, hit effects, explosions); null
  // outside a battle scene.
  static BattlePool* GetPool();

  // ---- Scene settings --------------------------------------------------------------
  engine::WeakRef<VuskWaveSpawner> spawner;
  engine::WeakRef<CameraFollowing> cam;  // the battle camera, pointed at the hero when it spawns
  engine::WeakRef<engine::GameObject> mNightEff;  // the night overlay, kept on the hero
  float NightTimeScale = 2;  // the monsters' time factor at full night (not 1)
  float TransitionTime = 3;  // seconds of the nightfall ramp
  bool batTu = false;        // developer switch: the hero takes no damage

  // ---- Start and clock --------------------------------------------------------------
  // Starts the battle (once per manager): the hero, the waves, the pets,
  // the battle screen; then nothing runs until BeginFirstAct.
  engine::RoutineHandle StartManChoi(Ref<BattleData> battle);
  // The first move of the hero starts the clock (from Started only).
  void BeginFirstAct();
  // Time scale 0 (true) or 1 (false); resumeTimeScale follows. The
  // decisions call it through their pause hold.
  void SetPaused(bool paused);
  float resumeTimeScale() const { return resumeTimeScale_; }
  int GetDayTimeLeft() const;    // whole seconds of day left, rounded up; 0 at night
  int GetNightTimeLeft() const;  // whole seconds of night left, rounded down
  float GetProgressPercent() const;  // the day's share elapsed, at most 95
  int DayLength() const { return dayLength_; }
  void SetDayLength(int seconds) { dayLength_ = seconds; }
  double dayElapsed() const { return dayElapsed_; }  // battle seconds since the first move
  double nightLeft() const { return nightLeft_; }
  float unitTimeScale() const { return unitTimeScale_; }
  BattleState State() const { return state_; }
  // The counters; a caller may change them, so the damage total's slot is
  // looked up again at the next hit.
  Counters& GetCounters() {
    scoreSlot_ = nullptr;
    return counters_;
  }
  const Ref<BattleData>& GetBattleData() const { return battle_; }
  DonViChienDau* GetHero() const { return hero_.get(); }
  int AddNightStartListener(std::function<void()> f) { return onNightStart_.Add(std::move(f)); }
  bool RemoveNightStartListener(int id) { return onNightStart_.Remove(id); }
  int AddDayStartListener(std::function<void()> f) { return onDayStart_.Add(std::move(f)); }
  bool RemoveDayStartListener(int id) { return onDayStart_.Remove(id); }

  // ---- Unit registry -------------------------------------------------------------------
  // Gives the unit the next id (from 1), shows it and lists it. The target
  // queries find it by its hit box (HitBox on the monsters' hit layer), as
  // placed when it registers: a box moved off its unit afterwards may be
  // missed.
  int RegisterUnit(DonViChienDau& unit);
  bool UnregisterUnit(DonViChienDau* unit);
  // Team 0: the hero, whatever the id; otherwise the registered unit or null.
  DonViChienDau* GetUnit(int id, int team) const;
  // The registered unit alive and not hidden nearest to the point with a
  // squared distance strictly below radius squared; ties go to the earlier
  // registered. Null when none.
  DonViChienDau* FindNearestEnemy(glm::vec2 point, float radius) const;
  // A uniformly drawn one of the same candidates, or null.
  DonViChienDau* FindRandomEnemy(glm::vec2 point, float radius);
  void HideUnit(DonViChienDau& unit);
  void ShowUnit(DonViChienDau& unit);
  void RecordZomKilled(std::string_view unitName);
  void RecordZomSeen(std::string_view unitName);
  bool NoEnemyAlive() const;
  bool IsUnitListEmpty() const { return units_.empty(); }
  bool IsRegistered(const DonViChienDau* unit) const;
  const std::vector<DonViChienDau*>& Units() const { return units_; }

  // ---- Ends --------------------------------------------------------------------------------
  // The pause menu's leave: defeat.
  void QuitBattle();
  // The pause menu: from before the start up to the night's last seconds
  // (refused then and after the end).
  bool OpenPause();
  void ClosePause();
  // The revive was granted: the battle goes on and the hero stands up.
  void OnReviveAccepted();
  // Victory when every wave is done and no monster lives.
  void CheckVictory();
  // Victory when no boss lives, a boss has been killed and every wave
  // holding a boss has started and finished.
  void CheckBossesDead();
  void Victory();
  void ShowVictoryPopup();
  // Opens the end of the battle (1 won, 2 lost, with the defeat text) and
  // sends the finish request with the counters.
  void OpenEnd(int result, std::string text);
  void OnNightTimeUp();
  void EndWorldBossDay();
  void BeginNight();
  void BeginDay();

  // ---- Hits and deaths ----------------------------------------------------------------
  // Deals one hit: to the hero when the target team is 0 or less (with the
  // boss bonus, the tenfold kind, the night factor and the pause after a
  // hit), else to the given or looked-up monster (with knock-back).
  void ApplyDamage(const SatThuongDT& hit, DonViChienDau* target = nullptr);
  // A timed effect's damage (taken straight by the unit) has landed: it is
  // counted, and a death goes through OnUnitDied.
  void OnEffectHit(DonViChienDau& unit, int64_t dealt);
  void OnUnitDied(DonViChienDau* unit);
  void OnHeroDown();
  void OnEnemyKilled(DonViChienDau& unit);
  // Takes a dead monster out of play now; its object goes `delayMs` of real
  // time later and is destroyed 1 s of game time after that.
  void DestroyEnemy(DonViChienDau& unit, int delayMs);

  // ---- Hero and revive blast ---------------------------------------------------------
  // Daylight added, then every monster in the blast radius hit once,
  // nearest first, one per frame; then the slow motion ends.
  engine::RoutineHandle ExplodeRevive(glm::vec2 origin);

  // ---- Kernel ------------------------------------------------------------------------------
  BattleEventLog& Events() { return events_; }
  BattleRandom& Random() { return random_; }
  BattleDecisions& Decisions() { return decisions_; }
  // Sets the engine's time scale and records it.
  void SetTimeScale(float scale);
  // Game seconds of the frame (the engine's scaled delta).
  static double FrameTime();

  QuanlyManchoi();
  ~QuanlyManchoi() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartRoutine(Ref<BattleData> battle);
  engine::Routine DestroyRoutine(engine::WeakRef<DonViChienDau> unit, int delayMs);
  engine::Routine BlastRoutine(glm::vec2 origin);
  // The battle's hero: through the content hook when one is installed,
  // else from its template (SpawnHero).
  void SpawnHeroAndWeapons();
  DonViChienDau* SpawnHero(const std::string& name, const std::string& headgear, const ListRef<Text>& weapons,
                           std::span<const StatMod> mods);
  // Calls f(unit, squared distance) for every registered unit alive and not
  // hidden strictly inside the radius, through the collision grid when it
  // holds them all, else by a scan. On the grid, before each candidate, it
  // also calls f(null, the least distance of every unit still to come);
  // false ends the walk.
  template <class F>
  void ForEachTarget(glm::vec2 point, float radius, F&& f) const;
  void SetState(BattleState state);
  void RampStep(double dt);
  void CountDamage(int64_t dealt);
  // Where the victory and defeat waits run: the player manager, else here.
  engine::Component& DelayHost();

  Ref<BattleData> battle_;
  engine::WeakRef<DonViChienDau> hero_;
  std::vector<DonViChienDau*> units_;       // in order of registration
  std::vector<DonViChienDau*> unitsById_;  // index: UnitID (ids are given out in order)
  // Target queries through the grid: registered units without a hit box on
  // the monsters' hit layer (their ids), the farthest a hit box's centre
  // lies from its unit, and the query buffer.
  std::vector<int> unboxed_;
  float hitBoxReach_ = 0;
  mutable std::vector<engine::Collider2D*> queryBuffer_;
  BattleState state_ = BattleState::None;
  int dayLength_ = 90;
  double dayElapsed_ = 0;
  double nightLeft_ = 60;
  float resumeTimeScale_ = 1;
  float transitionDuration_ = 3;
  float scaleTo_ = 1, scaleFrom_ = 1, unitTimeScale_ = 1, scaleProgress_ = 1;
  double noEnemyTime_ = 0;
  int lastUnitId_ = 0;
  int bossesKilled_ = 0;
  UnitEvent<> onNightStart_;
  UnitEvent<> onDayStart_;
  Counters counters_;
  int64_t* scoreSlot_ = nullptr;  // the damage total in counters_, kept between hits
  BattleEventLog events_;
  BattleRandom random_;
  BattleDecisions decisions_{*this};
};
