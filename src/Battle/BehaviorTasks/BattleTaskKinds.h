#pragma once
// The battle's behaviour task kinds under the names its trees use, with
// their data fields. Register puts them into a registry (the default one
// unless told otherwise); RegisterDefault does that once for the default
// registry, which every tree under data/Behavior is read against.
//
//   boss->GetComponent<BossBehavior>()->SetTree(BattleTaskKinds::LoadTree("Behavior/BossZomVua", *boss));

#include <memory>
#include <string_view>

namespace engine {
class BehaviorTree;
class GameObject;
class TaskRegistry;
}  // namespace engine

class BattleTaskKinds {
 public:
  BattleTaskKinds() = delete;
  static void Register(engine::TaskRegistry& registry);
  static void RegisterDefault();
  // The tree at the resource path built for the unit, drawing from the
  // battle's behaviour stream while a battle runs. Throws
  // engine::BehaviorTreeError when the tree is missing or wrong.
  static std::unique_ptr<engine::BehaviorTree> LoadTree(std::string_view path, engine::GameObject& unit);
};
