#pragma once
// The battle frame's parallel phase: per-unit work that reads what the
// frame's updates left and writes only the unit's own record (a monster
// brain's destination, a monster's own countdowns) runs here on the
// engine's workers, once every Update has run and before the movement step.
//
// A part of the phase (ParallelPart) is split in two:
//   Decide  on a worker: it may read anything that no Decide of the frame
//           writes (the hero, the map, its own unit and mover) and write
//           only what belongs to its own unit. No random draws, no events,
//           no spawning or destroying, nothing of another unit. It answers
//           whether the part has something to apply this frame.
//   Apply   on the main thread after every Decide of the frame, one part
//           after the other in creation order, for the parts that asked:
//           what would draw, raise, spawn or touch another object (a
//           visual's animator) goes here.
// So the phase gives the same result at any number of threads, and the
// same as running each part's Decide and Apply one part after the other.
//
// A part takes part from the first phase after its Start, while its
// component is enabled and not being destroyed. The list of parts keeps
// room for a full battle (twice the movers the movement system takes): it
// does not allocate per frame.
//
// One phase per runtime (Runtime::Service); main thread only, apart from
// the Decide calls it makes.

#include <cstdint>
#include <vector>

namespace engine {
class Component;
class Runtime;
}  // namespace engine

class ParallelPart {
 public:
  ParallelPart();
  virtual ~ParallelPart();
  ParallelPart(const ParallelPart&) = delete;
  ParallelPart& operator=(const ParallelPart&) = delete;

  virtual bool Decide() = 0;
  virtual void Apply() {}

 protected:
  // The part's component calls these from its Start, OnEnable and OnDisable.
  void JoinPhase(engine::Component& self);
  void StartPhase(engine::Component& self);
  void LeavePhase(engine::Component& self);

 private:
  friend class BattleParallelPhase;
  engine::Component* self_ = nullptr;
  uint64_t order_ = 0;    // creation order
  bool started_ = false;  // Start has run
  bool listed_ = false;   // in the phase's list or waiting to join it
};

class BattleParallelPhase {
 public:
  static constexpr int kGrain = 128;  // parts per parallel chunk

  explicit BattleParallelPhase(engine::Runtime& runtime);
  ~BattleParallelPhase();
  BattleParallelPhase(const BattleParallelPhase&) = delete;
  BattleParallelPhase& operator=(const BattleParallelPhase&) = delete;

  // The runtime's phase, made on first use.
  static BattleParallelPhase& Of(engine::Runtime& runtime);

  // Every listed part's Decide (in parallel), then their Apply in order.
  void Run();
  int partCount() const { return static_cast<int>(parts_.size()); }

 private:
  friend class ParallelPart;
  void Join(ParallelPart& part);
  void Leave(ParallelPart& part);
  void Settle();

  engine::Runtime& runtime_;
  int systemId_ = 0;
  struct Entry {
    uint64_t order;
    ParallelPart* part;  // null once it left
  };
  std::vector<Entry> parts_;            // creation order
  std::vector<ParallelPart*> joining_;  // merged in at the next phase
  std::vector<uint8_t> applies_;        // per entry: its Decide asked for its Apply
  bool leftAny_ = false;                // a listed part left (its entry is null)
};
