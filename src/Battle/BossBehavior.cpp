/*
 * Owns one behaviour tree and ties its running to the component's enabled state. EnsureTree picks
 * the tree, enabling starts it, LateUpdate ticks it and disabling stops it.
 */
#include "Battle/BossBehavior.h"

#include <exception>

#include "Battle/BehaviorTasks/BattleTaskKinds.h"

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Engine/Log.h"

namespace {

class ChaseHero : public engine::ActionTask {
 public:
  engine::TaskStatus OnUpdate() override {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    engine::GameObject* self = gameObject();
    SimpleMove* mover = self ? self->GetComponent<SimpleMove>() : nullptr;
    // Set again on each tick because the hero moves; without a hero or mover the tick does nothing
    // and the task keeps running.
    if (hero && mover) mover->SetDestination(hero->transform().position());
    return engine::TaskStatus::Running;
  }
};

}  // namespace

std::unique_ptr<engine::BehaviorTree> BossBehavior::ChaseTree(engine::GameObject& boss) {
  auto tree = std::make_unique<engine::BehaviorTree>(&boss);
  tree->SetRoot(std::make_unique<ChaseHero>());
  return tree;
}

void BossBehavior::SetTree(std::unique_ptr<engine::BehaviorTree> tree) {
  // The old tree is stopped before the assignment destroys it. The new one starts here only if the
  // component is already enabled; otherwise OnEnable starts it.
  if (tree_) tree_->Stop();
  tree_ = std::move(tree);
  if (tree_ && isActiveAndEnabled()) tree_->Start();
}

void BossBehavior::EnsureTree() {
  // A tree given through SetTree takes precedence over treePath, and a loaded one is kept across
  // later enables.
  if (tree_) return;
  if (!treePath.empty()) {
    try {
      tree_ = BattleTaskKinds::LoadTree(treePath, gameObject());
      return;
    } catch (const std::exception& e) {
      engine::Log::Error("BossBehavior: " + gameObject().name() + " cannot run " + treePath + ": " + e.what() +
                         "; it chases the hero");
    }
  }
  tree_ = ChaseTree(gameObject());
}

void BossBehavior::Awake() { EnsureTree(); }

void BossBehavior::OnEnable() {
  // SetTree may have left a null tree, so this makes sure there is one to start.
  EnsureTree();
  tree_->Start();
}

void BossBehavior::OnDisable() {
  if (tree_) tree_->Stop();
}

void BossBehavior::LateUpdate() {
  if (!tree_) return;
  tree_->TimeScale = TimeScale;
  tree_->Tick(QuanlyManchoi::FrameTime());
}
