#pragma once
// The composites of a behaviour tree. Each runs its children in the same
// tick for as long as they finish at once; a child that answers Running
// holds the composite there until a later tick.
//
//   Sequence        children in order; fails at the first that fails,
//                   succeeds when all succeeded (and at once without any).
//   Selector        children in order; succeeds at the first that succeeds,
//                   fails when all failed (and at once without any).
//   Parallel        every unfinished child each tick; fails as soon as one
//                   fails (the others still active are aborted), succeeds
//                   when all succeeded.
//   RandomSelector  a selector over its children in an order drawn from the
//                   tree's random stream each time it is entered.

#include <vector>

#include "Engine/Behavior/BehaviorTask.h"

namespace engine {

class Sequence : public CompositeTask {
 public:
  void OnStart() override { next_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t next_ = 0;
};

class Selector : public CompositeTask {
 public:
  void OnStart() override { next_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t next_ = 0;
};

class Parallel : public CompositeTask {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  std::vector<TaskStatus> results_;  // Running: not finished yet
};

class RandomSelector : public CompositeTask {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  std::vector<std::size_t> order_;
  std::size_t next_ = 0;
};

}  // namespace engine
