#pragma once
// What happened in a battle, in order: the simulation publishes one record
// per happening (a spawn, a hit and its number, a death, a drop, a level-up,
// a change of state, a decision opened or closed); drawing, sound and tests
// read the records and never write the simulation.
//
// Every record also goes into a running hash, so two runs of the same
// battle (same inputs, same seed) can be compared by one number. The log
// keeps the last `capacity` records in a ring allocated up front: publishing
// never allocates.
//
//   uint64_t seen = 0;
//   log.ForEachSince(seen, [&](const BattleEvent& e) { ... });
//   seen = log.count();

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/JsonEnum.h"

enum class BattleEventKind : uint8_t {
  StateChanged,    // a: the new BattleState
  TimeScale,       // x: the engine's time scale
  UnitSpawned,     // a monster registered: unit, team; x, y its position
  UnitRemoved,     // a monster unregistered
  Hit,             // a hit lowered the unit's HP: a the damage, b 1 when critical
  DamageNumber,    // a damage number shows: a the number, b 1 critical, 2 the hero's style
  Evaded,          // a hit was evaded: b 1 when a miss marker shows
  ShieldBlocked,   // the hero's shield took the hit and broke
  Died,            // HP reached 0: a lives left, b 1 when the visual hides; x, y the death point
  Killed,          // a monster's kill counted: a the kill count
  ReviveStarted,   // the revive effect shows; the unit stands up 3 s later
  Revived,         // a the HP it stands up with
  VisualShown,     // a 1 shown, 0 hidden
  Knockback,       // x, y where the push ends
  BuffTaken,       // a the BuffType
  BuffVisual,      // a the BuffType, b 1 shown, 0 hidden
  DropSpawned,     // a the experience, b the drop's number; x, y where it lands
  DropPicked,      // b the drop's number
  DropCredited,    // a the experience, b the drop's number
  ExpProgress,     // a the bar in thousandths, b the battle level
  LevelUp,         // a the new level, b level-ups pending
  ChestSpawned,    // x, y
  ChestOpened,     // a the weapon slot filled (-1: experience instead), b the chest weapon index
  ChestBar,        // a 1 taken, 0 given back
  NightStarted,
  DayStarted,
  DecisionOpened,  // a the DecisionKind, b the decision's id
  DecisionClosed,  // a the DecisionKind, b the decision's id
  ReviveBlast,     // x, y its centre, a how many colliders it found
  Screen,          // a 1 the battle screen, 0 the main screen
  EliteBar,        // an elite or boss HP bar: a 1 taken, 0 given back; x, y its offset
  ChainShown,      // a lightning's chain from the unit to x, y for 1 s
  Summoned,        // a summon effect at x, y for 1.2 s: a 1 when a chest carrier follows
  TreeAction,      // a behaviour task acted (a: 0 dash, 1 jump, 2 summon, 3 transform, 4 reappear) toward x, y
  SkillFired,      // the hero's skill acted: a the TuyetKyId, b the TuyetKyAct; x, y where
  PetAppeared,     // a battle pet shows: a its PetKind, b its place in the pet list; x, y where
  PetActed,        // a battle pet acts: a its PetKind, b its place in the pet list; x, y where it aims
  PetHidden,       // a battle pet hides: a its PetKind, b its place in the pet list
};
ENGINE_ENUM_NAMES(BattleEventKind, StateChanged, TimeScale, UnitSpawned, UnitRemoved, Hit, DamageNumber, Evaded,
                  ShieldBlocked, Died, Killed, ReviveStarted, Revived, VisualShown, Knockback, BuffTaken, BuffVisual,
                  DropSpawned, DropPicked, DropCredited, ExpProgress, LevelUp, ChestSpawned, ChestOpened, ChestBar,
                  NightStarted, DayStarted, DecisionOpened, DecisionClosed, ReviveBlast, Screen, EliteBar,
                  ChainShown, Summoned, TreeAction, SkillFired, PetAppeared, PetActed, PetHidden)

struct BattleEvent {
  int32_t frame = 0;  // frames since the battle started
  BattleEventKind kind = BattleEventKind::StateChanged;
  int32_t unit = 0;   // unit id (0: the hero or none)
  int32_t team = 0;
  int64_t a = 0;
  int64_t b = 0;
  float x = 0;
  float y = 0;
};

class BattleEventLog {
 public:
  explicit BattleEventLog(std::size_t capacity = 4096);

  // Forgets every record; frames count from the current engine frame.
  void Reset();
  // Keeps the last `capacity` records from now on (the kept ones go).
  void SetCapacity(std::size_t capacity);
  std::size_t capacity() const { return ring_.size(); }

  // Stamps the frame, hashes and keeps the record.
  // (The fields go straight into the ring: no record is built first.)
  void Publish(BattleEventKind kind, int32_t unit = 0, int32_t team = 0, int64_t a = 0, int64_t b = 0, float x = 0,
               float y = 0);
  void Publish(const BattleEvent& event) {
    Publish(event.kind, event.unit, event.team, event.a, event.b, event.x, event.y);
  }

  // Records published since the battle started; the next one gets this serial.
  uint64_t count() const { return count_; }
  // Hash of every record published since Reset (FNV-1a over their fields).
  uint64_t hash() const { return hash_; }
  // Frames since Reset.
  int32_t frame() const;

  // The kept records with a serial at or after `serial`, oldest first.
  template <class F>
  void ForEachSince(uint64_t serial, F&& f) const {
    uint64_t first = count_ > ring_.size() ? count_ - ring_.size() : 0;
    if (first < firstKept_) first = firstKept_;
    for (uint64_t s = serial < first ? first : serial; s < count_; ++s) f(ring_[s % ring_.size()]);
  }
  std::vector<BattleEvent> Since(uint64_t serial) const;

 private:
  std::vector<BattleEvent> ring_;
  uint64_t count_ = 0;
  std::size_t next_ = 0;  // the ring's slot for the next record (count_ modulo its size)
  uint64_t firstKept_ = 0;  // records before this one were dropped by SetCapacity
  uint64_t hash_ = 0;
  int64_t originFrame_ = 0;
};
