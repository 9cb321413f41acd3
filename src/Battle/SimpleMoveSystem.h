#pragma once
// The movement system: moves every registered monster mover (SimpleMove)
// once a frame, after all of the frame's updates and before the routines
// and late updates. It copies each mover's settings into flat per-mover
// arrays, steers each mover towards its destination with its turn limit,
// pushes overlapping bodies apart, keeps every body inside the map, and
// writes the new positions and headings back.
//
// The step for mover i reads only what was copied at the start of the
// step and writes only mover i's results, so it runs as parallel loops
// and gives the same result at any number of threads. Separation sums the
// pushes of the other movers in record order; the uniform grid that finds
// them gives the very same sums as comparing every pair.
//
// It also answers questions about the map: random points in it, clamping
// and clipping into it, whether a point lies at its edge.
//
// Registration is a set: enabling and disabling a mover in one frame, in
// either order, leaves it as it was before the frame (listed once, or not
// at all). At most kMaxMovers movers fit; registrations beyond are refused
// and counted.
//
// One system per battle scene; `instance()` answers the live one. Main
// thread only, apart from the parallel loops inside Step.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"

class SimpleMove;

class SimpleMoveSystem : public engine::Component {
 public:
  static constexpr int kMaxMovers = 10000;

  static SimpleMoveSystem* instance();

  // ---- Scene settings ----------------------------------------------------------------
  engine::Rect MapRegion{0, 0, 10, 10};               // where bodies may stand
  engine::Rect SmallerCombatMapRegion{0, 0, 10, 10};  // where random destinations are drawn

  // How separation finds the bodies near a point; both give the same bits.
  enum class Neighbours : uint8_t { Grid, AllPairs };
  Neighbours neighbours = Neighbours::Grid;

  // ---- Registration -------------------------------------------------------------------
  void Register(SimpleMove& mover);
  void Unregister(SimpleMove& mover);
  int GetMoverCount() const { return static_cast<int>(movers_.size()); }
  // Registrations refused because kMaxMovers movers were listed or waiting.
  int64_t refusedCount() const { return refused_; }

  // ---- The map ----------------------------------------------------------------------------
  // Uniform in the smaller region or the map, borders included.
  glm::vec2 RandomPointInRegion(bool smaller);
  // A point exactly `distance` from the centre inside the region: a random
  // direction, else one of its mirror images; (0, 0) when none fits.
  glm::vec2 RandomPointNear(bool smaller, glm::vec2 center, float distance);
  // The point inside the map shrunk by `radius` on every side.
  glm::vec2 ClampToMap(glm::vec2 point, float radius) const;
  bool IsAtMapEdge(glm::vec2 point, float radius) const;
  // Where a push from `position` ends, shortened along the push so that it
  // stays inside the map shrunk by `margin`.
  glm::vec2 ClipToMap(glm::vec2 position, glm::vec2 push, float margin) const;

  // One step of every mover over `dt` seconds of game time (the frame
  // system calls it with the frame's scaled delta). Nothing moves while
  // the battle has no hero.
  void Step(float dt);

  SimpleMoveSystem();
  ~SimpleMoveSystem() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class SimpleMove;
  struct Records;
  struct Grid;

  // The mover is going away for good: it leaves every list at once.
  void Forget(SimpleMove& mover);
  void DropRemoved();
  // Appends the waiting movers registered before `frame` (all of them when
  // `all`), last registered first.
  void AdmitPending(int64_t frame, bool all);
  static void Prefetch(SimpleMove* const* movers, int n, int i);
  // Copies the movers into the records and steers them, over `dt` seconds.
  void Fill(float slowPercent, float dt);
  static void FillOne(Records& d, SimpleMove& mover, int i, float slowPercent);
  // Moves every record and applies the results to the movers.
  void Run();
  // What a step changes of one mover.
  struct Result {
    float x = 0, y = 0, dirX = 0, dirY = 0;
    float covered = 0;  // the distance, for a dash
    bool hasPath = false;
    bool written = false;  // it moved: the fields above hold
  };
  // `root`: the mover's object is known to have no parent (every record
  // is applied by the workers).
  static void Apply(const Result& result, SimpleMove* mover, bool root);

  std::vector<SimpleMove*> movers_;
  std::vector<SimpleMove*> pendingAdd_;
  std::vector<SimpleMove*> frameMovers_;  // record order: movers_ reversed
  int pendingCount_ = 0;                  // entries of pendingAdd_ still waiting
  int64_t refused_ = 0;
  int systemId_ = 0;
  int removalsWaiting_ = 0;               // listed movers marked to leave
  bool forgotten_ = false;                // a listed mover went for good (its slot is empty)
  std::unique_ptr<Records> records_;
  std::unique_ptr<Grid> grid_;
};
