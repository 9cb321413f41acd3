#pragma once
// The tasks of a behaviour tree and the hooks the tree calls on them:
//
//   OnLoad    once, when the tree has been built and its fields bound;
//   OnStart   each time the task is entered;
//   OnUpdate  on every tick while the task is active: Failure, Success or
//             Running (it stays active and is updated again next tick);
//   OnEnd     when it finishes (Failure or Success), and also when it is
//             aborted (the tree stops, a parallel's sibling fails);
//   OnReset   when the tree resets its tasks' values (BehaviorTree::Reset).
//
// Leaves are actions (ActionTask) or conditionals (ConditionalTask, which
// answer only Success or Failure); composites run several children and
// decorators one. Every task knows the tree that runs it, the tree's own
// object and the tick's frame time and time factor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BehaviorTree;
class GameObject;
class Rng;
class Transform;

enum class TaskStatus : uint8_t { Failure, Success, Running };

class BehaviorTask {
 public:
  BehaviorTask() = default;
  virtual ~BehaviorTask() = default;
  BehaviorTask(const BehaviorTask&) = delete;
  BehaviorTask& operator=(const BehaviorTask&) = delete;

  virtual void OnLoad() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() = 0;
  virtual void OnEnd() {}
  virtual void OnReset() {}

  // Runs the task for this tick: starts it when it is not active, updates it
  // and ends it when it has finished. When the tree's tick budget is spent
  // it answers Running and does nothing (the task runs again next tick).
  TaskStatus Execute();
  // Ends the task and its active children (innermost first) without a
  // result; nothing when it is not active.
  void Abort();
  bool IsActive() const { return active_; }

  // Calls f on each direct child, in order.
  virtual void ForEachChild(const std::function<void(BehaviorTask&)>& /*f*/) {}

  BehaviorTree* tree() const { return tree_; }
  // The object of the tree that runs the task (the unit); null without one.
  GameObject* gameObject() const;
  Transform* transform() const;
  // Where the task stands in its tree ("root.children[1]") with its kind and
  // label, for diagnostics.
  const std::string& kind() const { return kind_; }
  const std::string& label() const { return label_; }
  const std::string& path() const { return path_; }
  std::string Describe() const;

 protected:
  virtual void AbortChildren() {}
  // The frame time of the current tick, unscaled by the tree.
  float DeltaTime() const;
  // The tree's time factor (1 without a tree).
  float TimeScale() const;
  // Frame time x the tree's time factor, a factor of 0 or less counting as 0.
  float ScaledDeltaTime() const;
  // The tree's random stream.
  Rng& random() const;

 private:
  friend class BehaviorTree;
  BehaviorTree* tree_ = nullptr;
  std::string kind_;
  std::string label_;
  std::string path_;
  bool active_ = false;
};

class ActionTask : public BehaviorTask {};

class ConditionalTask : public BehaviorTask {
 public:
  // Success when the condition holds, else Failure.
  TaskStatus OnUpdate() final { return Check() ? TaskStatus::Success : TaskStatus::Failure; }

 protected:
  virtual bool Check() = 0;
};

class CompositeTask : public BehaviorTask {
 public:
  BehaviorTask& AddChild(std::unique_ptr<BehaviorTask> child);
  std::size_t childCount() const { return children_.size(); }
  BehaviorTask& child(std::size_t i) const { return *children_[i]; }
  void ForEachChild(const std::function<void(BehaviorTask&)>& f) override;

 protected:
  void AbortChildren() override;

 private:
  std::vector<std::unique_ptr<BehaviorTask>> children_;
};

class DecoratorTask : public BehaviorTask {
 public:
  BehaviorTask& SetChild(std::unique_ptr<BehaviorTask> child);
  BehaviorTask* child() const { return child_.get(); }
  void ForEachChild(const std::function<void(BehaviorTask&)>& f) override;

 protected:
  void AbortChildren() override;
  // The child's result for this tick; Failure without a child.
  TaskStatus RunChild();

 private:
  std::unique_ptr<BehaviorTask> child_;
};

}  // namespace engine
