#pragma once
// A running behaviour tree: its tasks, its variables, the object it runs on
// (the unit), its random stream and its time factor.
//
//   auto tree = engine::BehaviorTree::Instantiate(
//       engine::BehaviorTreeAsset::Load("Behavior/BossA"), unitObject);
//   tree->SetRandom(&battleStream);
//   tree->Start();
//   // every frame:
//   tree->TimeScale = unit.TimeScale;
//   tree->Tick(engine::Time::deltaTime());
//   // when the unit dies:
//   tree->Stop();  // OnEnd once on every active task
//
// A tick runs the root from where the last tick left it; every finished
// child lets its parent go on in the same tick, so a branch of tasks that
// finish at once runs through. A tick runs at most `tickBudget` tasks: a
// loop that never waits is cut there (with one warning) and goes on next
// tick. When the root finishes the tree stands until it is started again.
//
// Main thread only.

#include <memory>
#include <string>

#include "Engine/Behavior/BehaviorTask.h"
#include "Engine/Behavior/BehaviorTreeAsset.h"
#include "Engine/Behavior/SharedVariable.h"
#include "Engine/GameObject.h"
#include "Engine/Rng.h"

namespace engine {

class BehaviorTree {
 public:
  static constexpr int kDefaultTickBudget = 256;

  // The time factor its timed tasks follow (a value of 0 or less stops them).
  float TimeScale = 1;

  explicit BehaviorTree(GameObject* owner = nullptr);
  ~BehaviorTree();
  BehaviorTree(const BehaviorTree&) = delete;
  BehaviorTree& operator=(const BehaviorTree&) = delete;

  // Builds the asset's tree for a unit: its variables with their starting
  // values, its tasks with their fields bound, then OnLoad on every task
  // (parents before children). Throws BehaviorTreeError naming the file and
  // the variable or node when an object path names nothing below the unit.
  static std::unique_ptr<BehaviorTree> Instantiate(std::shared_ptr<const BehaviorTreeAsset> asset,
                                                   GameObject* owner);
  // A tree built in code: adopts the tasks and calls OnLoad on each.
  void SetRoot(std::unique_ptr<BehaviorTask> root);

  GameObject* owner() const { return owner_.get(); }
  BehaviorTask* root() const { return root_.get(); }
  Blackboard& variables() { return variables_; }
  const std::string& name() const { return name_; }

  // The stream its random tasks draw from (a stream of its own, fixed seed,
  // until one is given); the stream must outlive the tree.
  void SetRandom(Rng* stream) { random_ = stream; }
  Rng& random() { return random_ ? *random_ : ownRandom_; }

  int tickBudget() const { return tickBudget_; }
  void SetTickBudget(int runs) { tickBudget_ = runs > 0 ? runs : 1; }

  // Enters the root at the next tick (again from the start after Stop or a
  // finished run).
  void Start();
  // Ends every active task once (innermost first); the tree stands.
  void Stop();
  bool IsRunning() const { return running_; }
  // One tick of `deltaTime` seconds; the root's answer (Running while it
  // goes on). A tree that is not running answers its last result.
  TaskStatus Tick(double deltaTime);
  TaskStatus status() const { return status_; }
  float deltaTime() const { return deltaTime_; }
  // True when the last tick stopped at the budget.
  bool budgetSpent() const { return budgetSpent_; }

  // Stops the tree, calls OnReset on every task, then gives the variables
  // their starting values and the fields their data again. Trees built in
  // code keep what their OnReset left.
  void Reset();

  // For BehaviorTask::Execute: takes one run from the tick's budget; false
  // when none is left.
  bool SpendBudget();

 private:
  void Adopt(BehaviorTask& task, const std::string& path);
  std::unique_ptr<BehaviorTask> Build(const BehaviorTreeAsset::Node& node);
  void ApplyData();
  void ApplyFields(BehaviorTask& task, const BehaviorTreeAsset::Node& node);
  void ForEachTask(const std::function<void(BehaviorTask&)>& f);

  WeakRef<GameObject> owner_;
  std::shared_ptr<const BehaviorTreeAsset> asset_;
  std::string name_;
  std::unique_ptr<BehaviorTask> root_;
  Blackboard variables_;
  Rng ownRandom_;
  Rng* random_ = nullptr;
  int tickBudget_ = kDefaultTickBudget;
  int budgetLeft_ = 0;
  bool budgetSpent_ = false;
  bool budgetWarned_ = false;
  bool running_ = false;
  TaskStatus status_ = TaskStatus::Failure;
  float deltaTime_ = 0;
};

}  // namespace engine
