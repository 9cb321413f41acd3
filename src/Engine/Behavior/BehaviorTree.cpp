/*
 * Builds a tree of tasks from an asset or takes one built in code, then runs it tick by tick.
 * Instantiate creates the tasks, links them to the tree, fills variables and fields, and only then
 * calls OnLoad. Tick refills the budget that each Execute draws on through SpendBudget. Reset runs
 * the same data step again on the existing tasks.
 */
#include "Engine/Behavior/BehaviorTree.h"

#include "Engine/Log.h"

namespace engine {

BehaviorTree::BehaviorTree(GameObject* owner) : owner_(owner) {}

BehaviorTree::~BehaviorTree() = default;

std::unique_ptr<BehaviorTree> BehaviorTree::Instantiate(std::shared_ptr<const BehaviorTreeAsset> asset,
                                                        GameObject* owner) {
  auto tree = std::make_unique<BehaviorTree>(owner);
  tree->asset_ = std::move(asset);
  const BehaviorTreeAsset& data = *tree->asset_;
  tree->name_ = data.name;
  // Without a positive budget in the asset the default of 256 stays.
  if (data.tickBudget > 0) tree->tickBudget_ = data.tickBudget;
  // The order matters from here on: fields bind to variables that must already exist, and errors
  // name the task by the path that Adopt sets.
  for (const auto& v : data.variables) tree->variables_.Add(v.name, v.type);
  tree->root_ = tree->Build(data.root);
  tree->Adopt(*tree->root_, data.root.path);
  tree->ApplyData();
  tree->ForEachTask([](BehaviorTask& t) { t.OnLoad(); });
  return tree;
}

std::unique_ptr<BehaviorTask> BehaviorTree::Build(const BehaviorTreeAsset::Node& node) {
  std::unique_ptr<BehaviorTask> task = node.kind->make();
  task->kind_ = node.kind->name;
  task->label_ = node.label;
  if (node.kind->category == TaskCategory::Composite) {
    auto& composite = static_cast<CompositeTask&>(*task);
    for (const auto& c : node.children) composite.AddChild(Build(c));
  } else if (node.kind->category == TaskCategory::Decorator && !node.children.empty()) {
    static_cast<DecoratorTask&>(*task).SetChild(Build(node.children[0]));
  }
  return task;
}

// Variables are rewritten in place and before the fields. One without a value in the data gets its
// type's default, so a second call also clears what a run left behind.
void BehaviorTree::ApplyData() {
  if (!asset_) return;
  for (const auto& v : asset_->variables) {
    Variable* variable = variables_.Find(v.name);
    variable->value = DefaultValue(v.type);
    if (v.value.is_null()) continue;
    try {
      variable->value = ConstantReader::Read(v.type, v.value, owner());
    } catch (const std::exception& e) {
      throw BehaviorTreeError(name_ + ": variable \"" + v.name + "\": " + e.what());
    }
  }
  ApplyFields(*root_, asset_->root);
}

void BehaviorTree::ApplyFields(BehaviorTask& task, const BehaviorTreeAsset::Node& node) {
  for (const auto& f : node.fields) {
    Variable* bound = f.variable.empty() ? nullptr : variables_.Find(f.variable);
    VariableValue constant;
    // A bound field gets its variable and an empty constant; an unbound one gets a null variable
    // and the constant just read.
    if (!bound) {
      try {
        constant = ConstantReader::Read(f.field->type, f.constant, owner());
      } catch (const std::exception& e) {
        throw BehaviorTreeError(name_ + ": " + task.Describe() + ": field \"" + f.field->name + "\": " + e.what());
      }
    }
    f.field->apply(task, bound, constant);
  }
  std::size_t i = 0;
  // Pairs tasks with nodes by position, which holds because Build adds children in the order of
  // the nodes.
  task.ForEachChild([&](BehaviorTask& child) { ApplyFields(child, node.children[i++]); });
}

void BehaviorTree::SetRoot(std::unique_ptr<BehaviorTask> root) {
  // The old tasks must get their OnEnd before the next line destroys them.
  Stop();
  root_ = std::move(root);
  if (!root_) return;
  Adopt(*root_, "root");
  ForEachTask([](BehaviorTask& t) { t.OnLoad(); });
}

// Gives paths of the same form as the asset reader: "root.child" below a decorator,
// "root.children[0]" below a composite.
void BehaviorTree::Adopt(BehaviorTask& task, const std::string& path) {
  task.tree_ = this;
  task.path_ = path;
  const bool decorator = dynamic_cast<DecoratorTask*>(&task) != nullptr;
  std::size_t i = 0;
  task.ForEachChild([&](BehaviorTask& child) {
    Adopt(child, decorator ? path + ".child" : path + ".children[" + std::to_string(i) + "]");
    ++i;
  });
}

void BehaviorTree::ForEachTask(const std::function<void(BehaviorTask&)>& f) {
  if (!root_) return;
  // The function refers to itself by reference, which lets it be handed to ForEachChild; each
  // parent is visited before its children.
  std::function<void(BehaviorTask&)> walk = [&](BehaviorTask& t) {
    f(t);
    t.ForEachChild(walk);
  };
  walk(*root_);
}

void BehaviorTree::Start() {
  if (running_) return;
  running_ = true;
  status_ = TaskStatus::Running;
}

// Leaves status_ alone: after a stop in mid-run it still says Running, so IsRunning is the one to
// ask.
void BehaviorTree::Stop() {
  if (root_) root_->Abort();
  running_ = false;
}

TaskStatus BehaviorTree::Tick(double deltaTime) {
  if (!running_ || !root_) return status_;
  deltaTime_ = static_cast<float>(deltaTime);
  // The budget counts Execute calls, composites and decorators included. With 256, the 257th call
  // in a tick is refused and answers Running, which sets budgetSpent_.
  budgetLeft_ = tickBudget_;
  budgetSpent_ = false;
  status_ = root_->Execute();
  // Warns once in the tree's life, as a loop that never waits would otherwise log on every tick.
  if (budgetSpent_ && !budgetWarned_) {
    budgetWarned_ = true;
    Log::Warning("behaviour tree " + (name_.empty() ? std::string("(built in code)") : name_) + ": a tick ran " +
                 std::to_string(tickBudget_) + " tasks without waiting; the rest runs next tick");
  }
  if (status_ != TaskStatus::Running) running_ = false;
  return status_;
}

bool BehaviorTree::SpendBudget() {
  if (budgetLeft_ <= 0) {
    budgetSpent_ = true;
    return false;
  }
  --budgetLeft_;
  return true;
}

void BehaviorTree::Reset() {
  // Active tasks get their OnEnd while variables and fields still hold the values of the run.
  Stop();
  ForEachTask([](BehaviorTask& t) { t.OnReset(); });
  try {
    ApplyData();
  } catch (const BehaviorTreeError& e) {
    // An object of the data is gone: the fields keep what OnReset left.
    Log::Error(e.what());
  }
}

}  // namespace engine
