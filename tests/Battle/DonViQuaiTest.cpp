/*
 * Spawns monsters through the battle's spawner and checks how DonViQuai ties together a unit, its
 * mover and its weapons: stats, crowd control, counter-attacks, death and reuse. Monster builds
 * each one with a visual that records poses and a gun that shoots CountingDealer objects. Hit then
 * sends damage through the manager, and the tests read the shot count, the poses, the effects and
 * the mover. The shot count is static and shared by all dealers, so it is zeroed before each test.
 */
#include <gtest/gtest.h>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/DonViQuai.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// A dealer that counts the shots it carried and ends at once.
class CountingDealer : public SatThuongCls {
 public:
  static inline int shots = 0;
  // The record of the latest shot. It is not reset between tests, so it means something only once
  // shots is above zero.
  static inline SatThuongDT last;
  DealerKind Kind() const override { return DealerKind::SatThuongDanBayCls; }
  // The dealer ends inside its own activation, so no shot stays in flight and the count can be
  // read without stepping a frame.
  void Activate(const SatThuongDT& record) override {
    SatThuongCls::Activate(record);
    ++shots;
    last = record;
    Deactivate();
  }
  void Deactivate() override {
    // The dealer goes back to its pool only when EndActivation returns true, so a repeated call
    // that it refuses cannot return the dealer twice.
    if (EndActivation()) ReturnToPool();
  }
};

class RecordingVisual : public UnitVisual {
 public:
  std::vector<VisualState> states;
  // Keeps the poses in the order they were asked for: front() is the first, back() the latest, and
  // an empty list means no pose at all.
  void SetVisualState(VisualState state) override { states.push_back(state); }
};

class DonViQuaiTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
    CountingDealer::shots = 0;
    shot = engine::Templates::Make("Shot", [](engine::GameObject& root) { root.AddComponent<CountingDealer>(); });
  }
  // A monster of the id from the spawner's template, with a mover, a
  // visual and a weapon (attack scale 1.5), at the point.
  DonViQuai* Monster(const std::string& id, UnitStat stats, glm::vec2 at, int bossType = -1) {
    MonsterTemplate(id, stats, [this, bossType](engine::GameObject& root) {
      auto* unit = root.GetComponent<DonViChienDau>();
      // The default of -1 leaves the unit's BossType as the template set it.
      if (bossType >= 0) unit->BossType = bossType;
      root.AddComponent<SimpleMove>();
      engine::GameObject* look = engine::GameObject::Create("Visual", &root);
      look->AddComponent<RecordingVisual>();
      unit->unitVisual = look;
      auto* weapon = engine::GameObject::Create("Gun", &root)->AddComponent<VukhiCls>();
      weapon->satThuongObj = shot;
      weapon->scaleAtk = 1.5f;
      weapon->SetOwner(unit);
      root.GetComponent<DonViQuai>()->vukhis.emplace_back(weapon);
    });
    DonViChienDau* unit = spawner->SpawnByName(id, glm::vec3(at, 0.f));
    // Null when the spawner made no unit.
    return unit ? unit->gameObject().GetComponent<DonViQuai>() : nullptr;
  }
  static DonViChienDau& UnitOf(DonViQuai* m) { return *m->gameObject().GetComponent<DonViChienDau>(); }
  static RecordingVisual& VisualOf(DonViQuai* m) {
    return *UnitOf(m).unitVisual->GetComponent<RecordingVisual>();
  }
  // An attack of 1 sets off a reaction without killing; the death tests pass 1000 against 100 HP.
  void Hit(DonViQuai* m, int64_t atk = 1) { manager->ApplyDamage(HitFrom(hero, UnitOf(m), atk), &UnitOf(m)); }

  engine::TemplatePtr shot;
};

TEST_F(DonViQuaiTest, StatsComeFromTheRowAndTheWaveModifiers) {
  // A value of 10000 means 10 %: ATK 20 becomes 22, and the gun's damage is 1.5 x 22 = 33. The
  // modifiers are set before the spawn so that the new monster gets them.
  spawner->SetWaves(NewList<Ref<WaveData>>(), {StatMod{StatKind::ATK, ModKind::BUFF, 10000}});
  DonViQuai* m = Monster("ZomTest", Stats(200, 20, 3, 2.5f), {10, 10});
  ASSERT_NE(m, nullptr);
  DonViChienDau& unit = UnitOf(m);
  EXPECT_EQ(unit.CurrentStats().ATK, 22) << "+10 % from the wave";
  EXPECT_EQ(unit.CurrentHP, 200);
  EXPECT_FLOAT_EQ(m->GetMoveAgent()->Speed, 2.5f);
  EXPECT_EQ(m->vukhis[0]->GetDamage(), 33) << "1.5 x 22, whole";
  EXPECT_FLOAT_EQ(unit.TimeScale, 1);
  EXPECT_TRUE(manager->GetCounters().contains("ZomTest" + std::string(consts::ZombieSeenSuffix)));
  EXPECT_FALSE(m->HasEliteBar());
  // A negative attack scale gives no damage; an elite takes an HP bar.
  m->vukhis[0]->scaleAtk = -2;
  unit.BossType = 1;
  // SetStats runs again after BossType has changed, and the HP bar comes with it. The gun's scale
  // of -2 would make its damage negative, but the result is held at 0.
  m->SetStats({});
  EXPECT_EQ(m->vukhis[0]->GetDamage(), 0);
  EXPECT_TRUE(m->HasEliteBar());
  EXPECT_EQ(CountEvents(BattleEventKind::EliteBar), 1);
}

TEST_F(DonViQuaiTest, CrowdControlHoldsTheMoverUntilEveryHoldHasEnded) {
  DonViQuai* m = Monster("ZomTest", Stats(200, 20), {10, 10});
  SimpleMove* mover = m->GetMoveAgent();
  mover->SetDestination(glm::vec3(20, 10, 0));
  UnitOf(m).GetEffects().Apply(BattleEffect(EffectConfig{EffectType::Stun, 0.5f}));
  UnitOf(m).GetEffects().Apply(BattleEffect(EffectConfig{EffectType::Root, 1.f}));
  EXPECT_TRUE(mover->IsStopped());
  // At 0.7 s the 0.5 s stun is over while the 1 s root still runs; at 1.2 s both are over. The end
  // of one hold must not release the mover while another lasts.
  StepSeconds(0.7);
  EXPECT_TRUE(mover->IsStopped()) << "still rooted";
  StepSeconds(0.5);
  EXPECT_FALSE(mover->IsStopped()) << "both ended: it walks on";
}

// The cooldown limits the shots, not the wind-ups. Hits at about 0, 0.1 and 0.2 s each root the
// monster, but only one wind-up fires, because the others end while the cooldown runs.
TEST_F(DonViQuaiTest, HitsWindUpOneCounterAttackPerCooldown) {
  DonViQuai* m = Monster("ZomTest", Stats(1000, 20), {10, 10});
  m->ActiveVkPhanDon = CounterAttackTrigger::OnHit;
  m->PhanDonCd = 2;
  for (int i = 0; i < 3; ++i) {
    Hit(m);
    StepSeconds(0.1);
  }
  EXPECT_EQ(UnitOf(m).GetEffects().Count(EffectType::Root), 3) << "every hit winds up and roots";
  EXPECT_EQ(VisualOf(m).states.front(), VisualState::PrepareSkill);
  StepSeconds(0.5);
  EXPECT_EQ(CountingDealer::shots, 1) << "the cooldown lets the first wind-up fire";
  EXPECT_EQ(VisualOf(m).states.back(), VisualState::Normal);
  EXPECT_EQ(CountingDealer::last.TeamID, 0) << "at the hero";
  // The next counter-attack no sooner than 2 s after the shot.
  Hit(m);
  // The hit just above, about 0.8 s in, ends its wind-up inside the 2 s cooldown, so the count
  // stays at 1. The next comes at about 2.8 s, when the cooldown has run out, and its shot follows
  // within 0.7 s.
  StepSeconds(1.0);
  EXPECT_EQ(CountingDealer::shots, 1);
  StepSeconds(1.0);
  Hit(m);
  StepSeconds(0.7);
  EXPECT_EQ(CountingDealer::shots, 2);
}

// BossType 2 keeps the delayed shot but skips the PrepareSkill pose and the root, so the
// counter-attack does not hold a boss in place.
TEST_F(DonViQuaiTest, ABossWindsUpWithoutPoseOrRoot) {
  DonViQuai* m = Monster("BossTest", Stats(1000, 20), {10, 10}, 2);
  m->ActiveVkPhanDon = CounterAttackTrigger::OnHit;
  Hit(m);
  StepSeconds(0.7);
  EXPECT_EQ(CountingDealer::shots, 1);
  EXPECT_TRUE(VisualOf(m).states.empty());
  EXPECT_EQ(UnitOf(m).GetEffects().Count(EffectType::Root), 0);
}

TEST_F(DonViQuaiTest, AtDeathItShootsOnceStopsItsMoverAndCountsTheKill) {
  DonViQuai* m = Monster("ZomTest", Stats(100, 20), {10, 10});
  m->ActiveVkPhanDon = CounterAttackTrigger::OnDie;
  // No frame is stepped before the count is read: the dying shot has no wind-up and leaves within
  // the call that kills.
  Hit(m, 1000);
  EXPECT_EQ(CountingDealer::shots, 1) << "dead, it still shoots at the hero";
  EXPECT_FALSE(m->GetMoveAgent()->enabled());
  EXPECT_TRUE(m->GetMoveAgent()->IsStopped());
  EXPECT_TRUE(manager->GetCounters().contains("ZomTest" + std::string(consts::ZombieKilledSuffix)));
}

TEST_F(DonViQuaiTest, WithoutAHeroTheDyingShotFiresNothing) {
  DonViQuai* m = Monster("ZomTest", Stats(100, 20), {10, 10});
  m->ActiveVkPhanDon = CounterAttackTrigger::OnDie;
  m->PhanDonCd = 3;
  engine::GameObject::Destroy(&hero->gameObject());
  Step();
  // With the hero gone, the hit names no source and goes straight to the unit.
  UnitOf(m).TakeDamage(HitFrom(nullptr, UnitOf(m), 1000));
  EXPECT_FALSE(UnitOf(m).IsAlive());
  EXPECT_EQ(CountingDealer::shots, 0);
  EXPECT_FLOAT_EQ(m->counterCooldown, 3) << "the cooldown restarts all the same";
}

TEST_F(DonViQuaiTest, TheMoverFollowsTheUnitsTimeFactorEveryFrame) {
  DonViQuai* m = Monster("ZomTest", Stats(100, 20), {10, 10});
  UnitOf(m).TimeScale = 1.7f;
  Step();
  // Compared with the unit's present value and not with 1.7, so the test asks only that mover and
  // unit agree after the frame.
  EXPECT_FLOAT_EQ(m->GetMoveAgent()->TimeScale, UnitOf(m).TimeScale);
}

// Switching the object off and on stands for a trip through the pool. Handlers added each time and
// never removed would make the lists three longer and answer one death with several shots.
TEST_F(DonViQuaiTest, TakenAgainFromAPoolItListensOnce) {
  DonViQuai* m = Monster("ZomTest", Stats(100, 20), {10, 10});
  DonViChienDau& unit = UnitOf(m);
  const std::size_t hp = unit.OnHPChanged.size(), cc = unit.OnCrowdControlChanged.size();
  for (int i = 0; i < 3; ++i) {
    m->gameObject().SetActive(false);
    m->gameObject().SetActive(true);
  }
  EXPECT_EQ(unit.OnHPChanged.size(), hp);
  EXPECT_EQ(unit.OnCrowdControlChanged.size(), cc);
  m->ActiveVkPhanDon = CounterAttackTrigger::OnDie;
  Hit(m, 1000);
  EXPECT_EQ(CountingDealer::shots, 1);
}

TEST_F(DonViQuaiTest, ARootedMoverPushedByKnockBackStaysWhereThePushLeftIt) {
  DonViQuai* m = Monster("ZomTest", Stats(1000, 20), {10, 10});
  SimpleMove* mover = m->GetMoveAgent();
  mover->SetDestination(glm::vec3(-20, 10, 0));
  Step(3);
  SatThuongDT push = HitFrom(hero, UnitOf(m), 1);
  push.KnockBack = 3;
  // A source one unit to the left pushes to the right, against the walk towards x = -20, so the
  // push and the walk cannot be mistaken for each other.
  push.SrcPos = UnitOf(m).Position() - glm::vec2(1, 0);
  const glm::vec2 from = UnitOf(m).Position();
  manager->ApplyDamage(push, &UnitOf(m));
  EXPECT_TRUE(mover->IsStopped()) << "the push roots it";
  StepSeconds(0.15);
  // The push is complete by 0.15 s, exactly 3 to the right; any walking during the root would
  // break the tight tolerance.
  EXPECT_NEAR(UnitOf(m).Position().x, from.x + 3, 1e-4f);
  EXPECT_NEAR(UnitOf(m).Position().y, from.y, 1e-4f);
  StepSeconds(0.1);
  EXPECT_FALSE(mover->IsStopped()) << "the root over, it walks on";
  EXPECT_LT(UnitOf(m).Position().x, from.x + 3);
}

}  // namespace
