#include "Battle/BossBehavior.h"

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"

namespace {

class ChaseHero : public engine::ActionTask {
 public:
  engine::TaskStatus OnUpdate() override {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    engine::GameObject* self = gameObject();
    SimpleMove* mover = self ? self->GetComponent<SimpleMove>() : nullptr;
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
  if (tree_) tree_->Stop();
  tree_ = std::move(tree);
  if (tree_ && isActiveAndEnabled()) tree_->Start();
}

void BossBehavior::Awake() {
  if (!tree_) tree_ = ChaseTree(gameObject());
}

void BossBehavior::OnEnable() {
  if (!tree_) tree_ = ChaseTree(gameObject());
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
