#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Battle/BehaviorTasks/BattleTask.h"
#include "Battle/BehaviorTasks/BattleTaskKinds.h"
#include "Battle/BehaviorTasks/TaskFixture.h"
#include "Battle/BossAI.h"
#include "Battle/BossBehavior.h"
#include "Battle/LineDmgIndicator.h"
#include "Engine/Application.h"
#include "Engine/Behavior/BehaviorTreeAsset.h"

namespace {

using battle_task::TreeAction;

class BossTreesTest : public TaskFixture {
 protected:
  // Builds every boss of the sample data the way its template would: a
  // mover, a visual, its weapons, the driver and its tree from data/Behavior.
  void BossTemplate(const std::string& id) {
    MonsterTemplate(id, Stats(1000000, 20, 0, 2), [this, id](engine::GameObject& root) {
      auto* mover = root.AddComponent<SimpleMove>();
      mover->Speed = 2;
      mover->TurnRate = 720;
      auto* look = engine::GameObject::Create("Visual", &root)->AddComponent<RecordingVisual>();
      root.GetComponent<DonViChienDau>()->unitVisual = &look->gameObject();
      for (const char* gun : {"Gun", "GunLeft", "GunRight", "SnowGun"}) AddWeapon(root, gun);
      auto* behavior = root.AddComponent<BossBehavior>();
      behavior->SetEnabled(false);
      behavior->SetTree(BattleTaskKinds::LoadTree("Behavior/" + id, root));
      auto* driver = root.AddComponent<BossAI>();
      driver->visual = look;
      driver->behavior = behavior;
    });
  }

  struct Fight {
    std::map<TreeAction, int> actions;
    std::map<std::string, int> shotsBy;  // by weapon name
  };

  // Fights the boss for a while at a fixed seed; the hero stands at the
  // origin and every monster the boss calls dies a second after it comes
  // (in the frames of `seconds` of play at 60 Hz).
  Fight FightBoss(const std::string& id, double seconds) {
    Fresh();
    BattleRandom::SetSeedOverride(20261230);
    MonsterTemplate("ZomThuong", Stats(30, 1, 0, 1.5f));
    MonsterTemplate("ZomNhanh", Stats(30, 1, 0, 2.5f));
    engine::Templates::Register("Effects/LineWarning", [](engine::GameObject& root) {
      root.AddComponent<LineDmgIndicator>();
      engine::GameObject::Create("Start", &root)->transform().localPosition = glm::vec3(-6, 0, 0);
    });
    BossTemplate(id);
    Start(MakeBattle(600), Stats(1000000000, 10));
    FirstMove();
    DonViChienDau* boss = spawner->SpawnByName(id, glm::vec3(15, 0, 0));
    EXPECT_NE(boss, nullptr) << id;
    // The dead are destroyed later: only weak references past their first frame.
    std::vector<std::pair<engine::WeakRef<DonViChienDau>, double>> called;
    std::size_t seen = spawned.size();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      // Level-ups from the kills ask for a power-up: the same one each time.
      for (const BattleDecision& d : std::vector<BattleDecision>(manager->Decisions().open()))
        if (d.kind == DecisionKind::PowerUpChoice) player->PickPowerUp(BuffData{BuffType::RANGE_UP});
      Step();
      for (; seen < spawned.size(); ++seen) called.emplace_back(spawned[seen], engine::Time::time());
      for (const auto& [ref, bornAt] : called) {
        DonViChienDau* u = ref.get();
        if (u && u->IsAlive() && engine::Time::time() - bornAt >= 1) manager->ApplyDamage(HitFrom(hero, *u, 1000), u);
      }
    }
    BattleRandom::SetSeedOverride(std::nullopt);
    Fight fight;
    for (const BattleEvent& e : EventsOf(BattleEventKind::TreeAction))
      if (e.unit == boss->UnitID) ++fight.actions[static_cast<TreeAction>(e.a)];
    for (const RecordedShot& s : Shots())
      if (s.weapon) ++fight.shotsBy[s.weapon->gameObject().name()];
    return fight;
  }
};

TEST_F(BossTreesTest, EveryTreeUnderTheDataIsReadAgainstTheBattlesTasks) {
  BattleTaskKinds::RegisterDefault();
  int trees = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() + "/Behavior")) {
    const std::string name = "Behavior/" + entry.path().stem().string();
    EXPECT_NO_THROW(engine::BehaviorTreeAsset::Load(name)) << name;
    ++trees;
  }
  EXPECT_GE(trees, 3);
  try {
    engine::BehaviorTreeAsset::Parse(R"({"root": {"task": "Sequence", "children": [
        {"task": "BotDash", "dashLenght": 3}]}})",
                                     "Behavior/Typo");
    ADD_FAILURE() << "a misspelt field loads";
  } catch (const engine::BehaviorTreeError& e) {
    EXPECT_NE(std::string(e.what()).find("Behavior/Typo"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("root.children[0]"), std::string::npos) << e.what();
  }
}

TEST_F(BossTreesTest, EachBossFightsWithTheTasksOfItsTree) {
  struct Case {
    const char* id;
    std::vector<TreeAction> actions;
    std::vector<std::string> weapons;  // each fires at least once
  } cases[] = {
      {"BossZomKhongLo", {TreeAction::Dash, TreeAction::Jump}, {}},
      {"BossZomBang", {}, {"Gun", "GunLeft", "GunRight", "SnowGun"}},
      {"BossZomVua", {TreeAction::Dash, TreeAction::Summon, TreeAction::Transform, TreeAction::Reappear}, {"Gun"}},
  };
  for (const auto& c : cases) {
    const Fight fight = FightBoss(c.id, 60);
    for (TreeAction a : c.actions)
      EXPECT_GT(fight.actions.count(a) ? fight.actions.at(a) : 0, 0) << c.id << " action " << static_cast<int>(a);
    for (const auto& w : c.weapons)
      EXPECT_GT(fight.shotsBy.count(w) ? fight.shotsBy.at(w) : 0, 0) << c.id << " weapon " << w;
  }
}

}  // namespace
