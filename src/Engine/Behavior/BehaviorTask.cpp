/*
 * Drives the life cycle of a single task and passes calls down to its children. Execute pairs each
 * OnStart with one OnEnd through the active_ flag, and Abort closes an active branch from the
 * leaves up. Time, randomness and the owning object come from the tree, with fallbacks for a task
 * that has none.
 */
#include "Engine/Behavior/BehaviorTask.h"

#include <algorithm>

#include "Engine/Behavior/BehaviorTree.h"
#include "Engine/GameObject.h"

namespace engine {

TaskStatus BehaviorTask::Execute() {
  // Asked before OnStart, so a task refused here has not been entered and starts properly on a
  // later tick.
  if (tree_ && !tree_->SpendBudget()) return TaskStatus::Running;
  if (!active_) {
    active_ = true;
    OnStart();
  }
  const TaskStatus status = OnUpdate();
  // active_ is tested again because OnUpdate may have led to Abort, which has already called
  // OnEnd.
  if (status != TaskStatus::Running && active_) {
    active_ = false;
    OnEnd();
  }
  return status;
}

void BehaviorTask::Abort() {
  if (!active_) return;
  // Children end while their parent is still active, so a parent's OnEnd runs after theirs.
  AbortChildren();
  active_ = false;
  OnEnd();
}

GameObject* BehaviorTask::gameObject() const { return tree_ ? tree_->owner() : nullptr; }

Transform* BehaviorTask::transform() const {
  GameObject* object = gameObject();
  return object ? &object->transform() : nullptr;
}

std::string BehaviorTask::Describe() const {
  std::string text = path_.empty() ? std::string("task") : path_;
  text += " (" + kind_;
  if (!label_.empty()) text += " \"" + label_ + "\"";
  text += ")";
  return text;
}

float BehaviorTask::DeltaTime() const { return tree_ ? tree_->deltaTime() : 0.f; }

float BehaviorTask::TimeScale() const { return tree_ ? tree_->TimeScale : 1.f; }

// A frame of 0.02 at factor 0.5 gives 0.01; at factor -1 it gives 0, so time never runs backwards.
float BehaviorTask::ScaledDeltaTime() const { return DeltaTime() * std::max(TimeScale(), 0.f); }

Rng& BehaviorTask::random() const {
  // One stream shared by all tasks without a tree.
  static Rng fallback;
  return tree_ ? tree_->random() : fallback;
}

BehaviorTask& CompositeTask::AddChild(std::unique_ptr<BehaviorTask> child) {
  children_.push_back(std::move(child));
  return *children_.back();
}

void CompositeTask::ForEachChild(const std::function<void(BehaviorTask&)>& f) {
  for (auto& c : children_) f(*c);
}

void CompositeTask::AbortChildren() {
  for (auto& c : children_) c->Abort();
}

BehaviorTask& DecoratorTask::SetChild(std::unique_ptr<BehaviorTask> child) {
  child_ = std::move(child);
  return *child_;
}

void DecoratorTask::ForEachChild(const std::function<void(BehaviorTask&)>& f) {
  if (child_) f(*child_);
}

void DecoratorTask::AbortChildren() {
  if (child_) child_->Abort();
}

TaskStatus DecoratorTask::RunChild() { return child_ ? child_->Execute() : TaskStatus::Failure; }

}  // namespace engine
