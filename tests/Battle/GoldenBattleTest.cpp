// A whole scripted battle, played twice: the same seed and inputs must give
// the same event log, bit for bit (on every build: the hash is kept here).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/BattleRandom.h"
#include "Battle/BossAI.h"
#include "Battle/BossBehavior.h"
#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Battle/PlayerMovement.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/VukhiCls.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Time.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// Walks at the hero (through its mover) and hurts it on contact, twice a second.
class Biter : public engine::Component {
 public:
  // Counts down away from the hero too and may go below zero, so a monster that reaches the hero
  // after a long walk bites at once.
  double contactCooldown = 0;

 protected:
  void Update() override {
    auto* unit = gameObject().GetComponent<DonViChienDau>();
    auto* mover = gameObject().GetComponent<SimpleMove>();
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    if (!unit || !unit->IsAlive() || !hero || !mover) return;
    // Set again each frame, because the hero keeps moving.
    mover->SetDestination(hero->transform().position());
    contactCooldown -= QuanlyManchoi::FrameTime();
    if (glm::length(hero->Position() - unit->Position()) < 1.0f && contactCooldown <= 0 && hero->IsAlive()) {
      contactCooldown = 0.5;
      SatThuongDT hit;
      hit.SrcID = unit->UnitID;
      hit.SrcTeam = unit->TeamID;
      hit.FromBoss = unit->IsBoss();
      hit.ATK = unit->CurrentStats().ATK;
      manager->ApplyDamage(hit);
    }
  }
};

// The hero's weapon loop: its weapon aims at the nearest monster in range
// and fires when ready; every third shot also burns (and slows) the target.
class TestGun : public engine::Component {
 public:
  // Set by Play before the first frame and not owned here; without it Update does nothing.
  VukhiCls* weapon = nullptr;
  int shots = 0;

 protected:
  void Update() override {
    auto* hero = gameObject().GetComponent<DonViChienDau>();
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (!hero || !hero->IsAlive() || !manager || !weapon) return;
    // The weapon's object hangs on the scene and not on the hero, so it has to be carried along.
    // It also puts the shot's start at the point from which the range is measured below.
    weapon->transform().SetPosition(hero->transform().position());
    DonViChienDau* target = manager->FindNearestEnemy(hero->Position(), weapon->GetRange());
    if (!target) {
      weapon->ClearAimed();
      return;
    }
    const glm::vec2 at = target->GetAimPoint();
    weapon->AimAt(at);
    // The check comes after AimAt, so the weapon keeps turning with its target while it cools
    // down.
    if (!weapon->IsReady()) return;
    weapon->Fire(at, target);
    // The count goes up before the target is checked, so shots 3, 6, 9 and so on are the burning
    // ones, and a dead target uses up its turn.
    if (++shots % 3 == 0 && target->IsAlive()) {
      EffectConfig burn{EffectType::DoT, 2.f, 4};
      burn.Param1 = 0.5f;
      burn.Param3 = 30;
      burn.Crit = 25;
      BattleEffect effect(burn);
      effect.Source = &gameObject();
      target->GetEffects().Apply(effect);
    }
  }
};

class GoldenBattleTest : public BattleFixture {
 protected:
  struct Outcome {
    uint64_t hash = 0;
    uint64_t events = 0;
    // Stays 0 if the frame limit runs out before the battle ends, which the test treats as a
    // failure.
    int result = 0;
    int frames = 0;
    int64_t kills = 0;
    int level = 0;
    int revives = 0;
    int heroHits = 0;
  };

  static Ref<WaveData> Wave(float at, const std::string& unit, int num, float interval) {
    auto wave = New<WaveData>();
    wave->SpawnTime = at;
    auto entry = New<WaveUnitData>();
    entry->Unit = unit;
    entry->Num = num;
    entry->Interval = interval;
    entry->MinDis = 6;
    entry->MaxDis = 9;
    entry->SpawnPosMode = 1;  // around the hero
    wave->Units = NewList<Ref<WaveUnitData>>({entry});
    return wave;
  }

  // A bullet template on the layer of one side's attacks.
  static engine::TemplatePtr Bullet(const std::string& name, int layer, float reach) {
    return engine::Templates::Make(name, [layer, reach](engine::GameObject& root) {
      root.layer = layer;
      root.AddComponent<engine::CircleCollider2D>(0.2f)->isTrigger = true;
      auto* b = root.AddComponent<SatThuongDanBayCls>();
      b->LifeTime = 3;
      // Distance ends a bullet before LifeTime does: at the starting speeds the hero's shot covers
      // 7 in about 0.5 s and the boss's covers 9 in about 1.3 s, both well under 3.
      b->TravelMaxDistance = reach;
    });
  }

  Outcome Play(std::optional<uint64_t> seed) {
    // Each play has to begin from the same state, or what the previous one left behind would show
    // up in the hash.
    Fresh();
    // Set before the battle is built, so that random draws made at its start follow the seed as
    // well.
    BattleRandom::SetSeedOverride(seed);
    ConfigManager::Game->LevelExp = NewList<int64_t>({0, 40, 60, 80, 120, 160, 200, 260, 320, 400, 500});
    SetCaps({{"EVASION", 50000}});
    // The hero's side's attacks hurt the monsters' hit boxes, the monsters' the hero's.
    const int heroShots = LayersMan::Player(), monsterShots = LayersMan::Enemy();
    for (int other : {LayersMan::PlayerHit(), heroShots, monsterShots}) engine::Physics2D::IgnoreLayerCollision(heroShots, other);
    // The pair of both sides' shots is already set by the loop above, so only two layers are left
    // here.
    for (int other : {LayersMan::EnemyHit(), monsterShots}) engine::Physics2D::IgnoreLayerCollision(monsterShots, other);
    Ref<BattleData> battle = MakeBattle(30);
    // The five waves bring 6 + 12 + 1 + 14 + 20 = 53 monsters, with the boss alone in the third,
    // so the log covers a crowd as well as a boss fight.
    battle->waves = NewList<Ref<WaveData>>({Wave(0, "ZomThuong", 6, 1.5f), Wave(8, "ZomNhanh", 12, 0.5f),
                                            Wave(15, "BossZomTest", 1, 0), Wave(20, "ZomThuong", 14, 0.3f),
                                            Wave(28, "ZomNhanh", 20, 0.2f)});
    auto walker = [](float radius) {
      // Holds radius by value, because the returned lambda runs at spawn time, long after walker
      // has returned.
      return [radius](engine::GameObject& root) {
        auto* mover = root.AddComponent<SimpleMove>();
        mover->BodyRadius = radius;
        mover->TurnRate = 240;
        root.AddComponent<Biter>();
      };
    };
    MonsterTemplate("ZomThuong", Stats(70, 45, 1, 1.6f), walker(0.4f));
    MonsterTemplate("ZomNhanh", Stats(40, 35, 0, 2.6f), walker(0.35f));
    const engine::TemplatePtr bossShot = Bullet("BossShot", monsterShots, 9);
    // Capturing by reference works because walker and bossShot are locals of Play and the whole
    // battle runs inside this call.
    MonsterTemplate("BossZomTest", Stats(900, 60, 5, 1.2f), [&](engine::GameObject& root) {
      walker(0.8f)(root);
      auto* unit = root.GetComponent<DonViChienDau>();
      unit->m_ExpDropCount = 4;
      unit->m_ExpDropType = ExpDropType::Big;
      // It answers hits with a shot at the hero, at most every 2 s.
      auto* weapon = engine::GameObject::Create("BossGun", &root)->AddComponent<VukhiCls>();
      weapon->satThuongObj = bossShot;
      weapon->scaleAtk = 0.5f;
      weapon->projSpd = 7;
      weapon->SetOwner(unit);
      auto* monster = root.GetComponent<DonViQuai>();
      monster->vukhis.emplace_back(weapon);
      monster->ActiveVkPhanDon = CounterAttackTrigger::OnHit;
      monster->PhanDonCd = 2;
      // Added before BossAI, which is handed a pointer to it on the next line.
      root.AddComponent<BossBehavior>()->SetEnabled(false);
      root.AddComponent<BossAI>()->behavior = root.GetComponent<BossBehavior>();
    });
    Start(battle, Stats(260, 22, 2, 1.5f));
    auto* gun = hero->gameObject().AddComponent<TestGun>();
    gun->weapon = engine::GameObject::Create("HeroGun", scene)->AddComponent<VukhiCls>();
    gun->weapon->satThuongObj = Bullet("HeroShot", heroShots, 7);
    gun->weapon->SetOwner(hero);
    gun->weapon->atkSpd = 2.5f;
    gun->weapon->atkRange = 6;
    gun->weapon->projSpd = 15;
    gun->weapon->knockBack = 0.5f;
    gun->weapon->SetDamage(hero->CurrentStats().ATK);
    auto* movement = hero->gameObject().AddComponent<PlayerMovement>();
    hero->GetEffects().ApplySpeed();
    // A fixed script of power-ups, taken in this order whatever the battle offers, so the choices
    // are the same in every play. The eighth pick starts again at the first entry, and the 7 in
    // the modulo below has to match the length of this list.
    const BuffData picks[] = {{BuffType::STATS_UP, 0, 20000, 1, 15000},
                              {BuffType::BERSERK},
                              {BuffType::RANGE_UP},
                              {BuffType::EVASION_BUILD},
                              {BuffType::GIANT},
                              {BuffType::LINKEN},
                              {BuffType::REVIVE}};
    int pick = 0;
    Outcome out;
    // At most 7200 frames, two minutes at 60 frames a second, so a battle that never ends cannot
    // hang the test.
    for (int frame = 0; frame < 60 * 120; ++frame) {
      // Circles the map's centre at a radius of about 5.
      const glm::vec2 p = hero->Position();
      // At (5, 0) this gives (0.9, 1) with no inward part; at (6, 0) it gives (0.9, 1.2) plus (-3,
      // 0), which turns the hero back. The constant 0.9 to the right gets it going from the
      // centre, where the rest is zero.
      const glm::vec2 tangent = glm::vec2(-p.y, p.x) * 0.2f + glm::vec2(1, 0) * 0.9f;
      const glm::vec2 inward = -p * (glm::length(p) > 5 ? 0.5f : 0.f);
      // Steering depends only on the frame number and the hero's position, so equal battles get
      // equal inputs. The last direction holds for the ten frames in between.
      if (frame % 10 == 0) movement->OnMove(tangent + inward);
      // Loops over a copy, because picking a power-up or accepting a revive can change the open
      // list during the loop.
      for (const BattleDecision& d : std::vector<BattleDecision>(manager->Decisions().open())) {
        if (d.kind == DecisionKind::PowerUpChoice) player->PickPowerUp(picks[pick++ % 7]);
        if (d.kind == DecisionKind::Revive) {
          ++out.revives;
          player->AcceptRevive();
        }
        if (d.kind == DecisionKind::End) out.result = d.result;
      }
      // Leaves before the next step, so nothing is logged after the end has been seen and frames
      // holds the number of steps played.
      if (out.result != 0) break;
      Step();
      out.frames = frame + 1;
    }
    out.hash = manager->Events().hash();
    out.events = manager->Events().count();
    // Looked up with find, so a battle without a kill reads as 0 and the counters are left as they
    // were.
    const auto kills = manager->GetCounters().find(std::string(consts::KillCountKey));
    out.kills = kills == manager->GetCounters().end() ? 0 : kills->second;
    out.level = player->battleLevel();
    for (const BattleEvent& e : EventsOf(BattleEventKind::DamageNumber)) out.heroHits += e.b == 2 ? 1 : 0;
    // The override outlives this call, so it is lifted here to keep later tests from running on
    // this seed.
    BattleRandom::SetSeedOverride(std::nullopt);
    return out;
  }
};

// The log hash of the seed-1 battle. A change of the battle's rules that
// changes the log changes this on purpose.
constexpr uint64_t kGoldenHash = 1400938285670964566ull;

// Comparing two plays catches anything that varies within one run, such as state left over or an
// order that depends on addresses; the stored hash catches differences between builds. The printed
// line shows the hash to store after an intended change of the rules.
TEST_F(GoldenBattleTest, TheSameSeedAndInputsGiveTheSameEventLog) {
  const Outcome first = Play(1);
  const Outcome second = Play(1);
  std::printf("golden battle: result %d after %d frames, %llu events, %lld kills, level %d, %d revives, %d hits on the hero, hash %llu\n",
              first.result, first.frames, static_cast<unsigned long long>(first.events),
              static_cast<long long>(first.kills), first.level, first.revives, first.heroHits,
              static_cast<unsigned long long>(first.hash));
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.events, second.events);
  // Equal logs would prove little if nothing happened, so the battle must also end, with more than
  // 10 kills and a level above 2.
  EXPECT_NE(first.result, 0) << "the battle ends";
  EXPECT_GT(first.kills, 10);
  EXPECT_GT(first.level, 2);
  // A stored hash of 0 switches off the comparison with the fixed value and leaves the other
  // checks in force.
  if (kGoldenHash != 0) {
    EXPECT_EQ(first.hash, kGoldenHash) << "the same log on every build";
  }
  // The checks above would also pass if the seed were ignored; a different log for seed 2 rules
  // that out.
  const Outcome other = Play(2);
  EXPECT_NE(other.hash, first.hash) << "another seed, another battle";
}

}  // namespace
