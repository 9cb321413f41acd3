#pragma once
// The decorators of a behaviour tree, each over one child:
//
//   Inverter       the child's Success becomes Failure and the other way.
//   Repeater       runs the child again each time it finishes: `count` times
//                  (0 or less: for ever), ending early with Failure when the
//                  child fails and `endOnFailure` is set; then Success.
//   ReturnSuccess  the child's result, but Failure becomes Success.
//   UntilSuccess   runs the child again until it succeeds, then Success.
//
// A child that finishes at once is run again in the same tick; the tree's
// tick budget stops a loop that never waits.
//
// Wait is the leaf that waits `duration` seconds of tree time (frame time x
// the tree's time factor) from the tick it starts in, then succeeds; 0 or
// less succeeds at once.

#include "Engine/Behavior/BehaviorTask.h"
#include "Engine/Behavior/SharedVariable.h"

namespace engine {

class Inverter : public DecoratorTask {
 public:
  TaskStatus OnUpdate() override;
};

class Repeater : public DecoratorTask {
 public:
  int count = 0;
  bool endOnFailure = false;

  void OnStart() override { done_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  int done_ = 0;
};

class ReturnSuccess : public DecoratorTask {
 public:
  TaskStatus OnUpdate() override;
};

class UntilSuccess : public DecoratorTask {
 public:
  TaskStatus OnUpdate() override;
};

class Wait : public ActionTask {
 public:
  SharedFloat duration;

  void OnStart() override {
    elapsed_ = 0;
    entered_ = true;
  }
  TaskStatus OnUpdate() override;

 private:
  double elapsed_ = 0;
  bool entered_ = false;  // the tick it started in counts no time
};

}  // namespace engine
