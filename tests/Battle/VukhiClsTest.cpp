/*
 * Checks a weapon from its readiness to the shots it spawns: cooldown, range, tags, barrels,
 * damage record, facing and sprite. MakeWeapon builds a weapon on its own object and gives it a
 * dealer template that only records. Fire spawns dealers from it, and Shots finds the new ones
 * among the runtime's objects, so a test can read their position, rotation and damage data. Owner
 * bonuses come from the unit passed to MakeWeapon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/UnitVisual.h"
#include "Battle/VuKhiVisual.h"
#include "Battle/VukhiCls.h"

namespace {

// Values count 100000 as 100 %, so 10000 adds 10 % and a CRIT_DMG of 150000 is a factor of 1.5.
StatMod Buff(StatKind stat, int64_t val) { return StatMod{stat, ModKind::BUFF, val}; }

// A dealer that only keeps what it was given, so a shot can be read.
class RecordingDealer : public SatThuongCls {
 public:
  DealerKind Kind() const override { return DealerKind::SatThuongDanBayCls; }
  // Goes back to the pool only when EndActivation returns true. The sprite test calls this by hand
  // to end one shot of a volley.
  void Deactivate() override {
    if (EndActivation()) ReturnToPool();
  }
};

class VukhiClsTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
    dealer = engine::Templates::Make("RecordingDealer", [](engine::GameObject& root) {
      root.AddComponent<RecordingDealer>();
    });
  }

  // A weapon on an object of its own at the point, with an owner when given.
  VukhiCls* MakeWeapon(glm::vec2 at, DonViChienDau* owner = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Weapon", scene);
    object->transform().SetPosition(glm::vec3(at, 0.f));
    auto* weapon = object->AddComponent<VukhiCls>();
    weapon->satThuongObj = dealer;
    weapon->SetOwner(owner);
    return weapon;
  }
  engine::GameObject* Barrel(VukhiCls* weapon, glm::vec2 offset, float degrees) {
    // As a child of the weapon, the barrel is placed and turned relative to it; on a weapon that
    // is not turned, 0 degrees points right and 90 up.
    engine::GameObject* barrel = engine::GameObject::Create("Barrel", &weapon->gameObject());
    barrel->transform().localPosition = glm::vec3(offset, 0.f);
    barrel->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    weapon->barrels.emplace_back(barrel);
    return barrel;
  }
  // The dealers spawned since the last call, in spawn order.
  std::vector<RecordingDealer*> Shots() {
    std::vector<RecordingDealer*> out;
    for (engine::GameObject* o : runtime->Objects()) {
      auto* d = o->GetComponent<RecordingDealer>();
      // The insert succeeds only for a dealer not returned before. A pooled dealer that is fired
      // again keeps its address, so it would not be listed twice; shots must also be read while
      // they are still active.
      if (d && d->isActive && seen.insert(d).second) out.push_back(d);
    }
    return out;
  }

  engine::TemplatePtr dealer;
  std::set<const RecordingDealer*> seen;
};

TEST_F(VukhiClsTest, CooldownFollowsTheRateAndTwiceTheOwnersBonus) {
  struct Case {
    const char* name;
    float atkSpd;
    int64_t atkSpdBonus;
    float expected;  // the cooldown after a shot
  } cases[] = {
      {"2 a second", 2, 0, 0.5f},
      {"+10 % counts twice: 2.4 a second", 2, 10000, 1 / 2.4f},
      {"rate 0 never comes back by itself", 0, 0, std::numeric_limits<float>::max()},
  };
  for (const Case& c : cases) {
    DonViChienDau* owner = MakeUnit("Owner", 1, Stats(100, 10), 0, {Buff(StatKind::ATK_SPD, c.atkSpdBonus)});
    VukhiCls* weapon = MakeWeapon({0, 20}, owner);
    weapon->atkSpd = c.atkSpd;
    EXPECT_TRUE(weapon->IsReady()) << c.name;
    weapon->Fire({0, 30}, nullptr);
    // With the bonus, 10 % doubled is 20 %, 2 x 1.2 = 2.4 shots a second, and 1 / 2.4 is about
    // 0.417 s.
    EXPECT_FLOAT_EQ(weapon->cooldownTimer, c.expected) << c.name;
    EXPECT_FALSE(weapon->IsReady()) << c.name;
  }
  // Rate 0: a minute later still not ready; a reset makes it ready.
  VukhiCls* stuck = MakeWeapon({0, 20});
  stuck->atkSpd = 0;
  stuck->Fire({0, 30}, nullptr);
  // Taking a frame's time from the largest float leaves it unchanged by rounding, so waiting alone
  // does not bring it down.
  StepSeconds(60);
  EXPECT_FALSE(stuck->IsReady());
  stuck->ResetCooldown();
  EXPECT_TRUE(stuck->IsReady());
  // The timer settles just below -10.
  VukhiCls* idle = MakeWeapon({0, 20});
  // Waits past the point where the countdown stops; the margin of 0.1 leaves room for the
  // overshoot of the last frame.
  StepSeconds(12);
  EXPECT_LT(idle->cooldownTimer, -10.f);
  EXPECT_GT(idle->cooldownTimer, -10.1f);
}

TEST_F(VukhiClsTest, RangeFollowsBonusAndFixedRange) {
  struct Case {
    const char* name;
    bool owner;
    int64_t bonus;
    float fixedRange;
    float expected;
  } cases[] = {
      {"without an owner", false, 50000, 0, 10},
      {"no bonus", true, 0, 0, 10},
      {"+50 %", true, 50000, 0, 15},
      {"a negative bonus shrinks", true, -50000, 0, 5},
      {"a bonus of 1.5 % counts whole", true, 1500, 0, 10.15f},
      {"a fixed range wins", true, 50000, 4, 4},
  };
  for (const Case& c : cases) {
    // Made in the ownerless case too, but not handed to the weapon, so its +50 % must not count
    // and the range stays 10.
    DonViChienDau* owner = MakeUnit("Owner", 1, Stats(100, 10), 0, {Buff(StatKind::ATK_RANG, c.bonus)});
    if (c.fixedRange > 0) {
      EffectConfig fixed{EffectType::Eff_FixedRange, 5.f};
      // The fixed range travels in Param1 and replaces the result: 4, not 10 x 1.5 = 15.
      fixed.Param1 = c.fixedRange;
      owner->GetEffects().Apply(BattleEffect(fixed));
    }
    VukhiCls* weapon = MakeWeapon({0, 20}, c.owner ? owner : nullptr);
    weapon->atkRange = 10;
    // A bonus of 1.5 % on 10 gives 10.15; cut to whole percent it would give 10.1.
    EXPECT_FLOAT_EQ(weapon->GetRange(), c.expected) << c.name;
  }
}

TEST_F(VukhiClsTest, TagsNeedEveryBitOfTheMask) {
  VukhiCls* weapon = MakeWeapon({0, 0});
  weapon->tags = static_cast<int32_t>(WeaponTag::Melee);
  // An empty mask asks for no bit, so it matches.
  EXPECT_TRUE(weapon->HasTags(0));
  EXPECT_TRUE(weapon->HasTags(static_cast<int32_t>(WeaponTag::Melee)));
  EXPECT_FALSE(weapon->HasTags(static_cast<int32_t>(WeaponTag::Melee) | static_cast<int32_t>(WeaponTag::Ranger)));
}

TEST_F(VukhiClsTest, ShotsComeFromTheirBarrelsWithTheirRecords) {
  // Round robin over three barrels: 0, 1, 2, 0.
  VukhiCls* robin = MakeWeapon({0, 20});
  robin->shootAllBarrel = false;
  // The barrels stand at x = 0, 1 and 2 on a weapon at x = 0, so a shot's x tells which barrel it
  // left.
  for (int i = 0; i < 3; ++i) Barrel(robin, {static_cast<float>(i), 1}, 90);
  std::vector<float> xs;
  for (int shot = 0; shot < 4; ++shot) {
    robin->Fire({0, 40}, nullptr);
    for (RecordingDealer* d : Shots()) xs.push_back(d->transform().position().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 0}));
  // Every barrel at once skips an empty one; without recoil each dealer
  // leaves exactly along its barrel.
  VukhiCls* all = MakeWeapon({10, 20});
  Barrel(all, {0, 0}, 0);
  all->barrels.emplace_back(nullptr);
  Barrel(all, {0, 1}, 90);
  all->Fire({10, 40}, nullptr);
  const std::vector<RecordingDealer*> volley = Shots();
  ASSERT_EQ(volley.size(), 2u);
  // Turning the x axis by the dealer's rotation gives its heading: right for the barrel at 0
  // degrees, up for the one at 90.
  const glm::vec3 right0 = volley[0]->transform().rotation() * glm::vec3(1, 0, 0);
  const glm::vec3 right1 = volley[1]->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(right0.x, 1, 1e-6f);
  EXPECT_NEAR(right1.y, 1, 1e-6f);
  // Aimed at no unit, from a weapon without an owner: unit 0, team -1, never
  // critical, from the weapon's place.
  const SatThuongDT& none = volley[0]->damageData;
  EXPECT_EQ(none.UnitID, 0);
  EXPECT_EQ(none.TeamID, -1);
  EXPECT_EQ(none.SrcID, 0);
  EXPECT_EQ(none.SrcTeam, 0);
  EXPECT_FALSE(none.CRIT);
  EXPECT_EQ(none.ATK, 10);
  EXPECT_EQ(none.SrcPos, glm::vec2(10, 20));
  EXPECT_EQ(volley[0]->GetTargetPoint(), glm::vec3(10, 40, 0));
}

TEST_F(VukhiClsTest, CriticalDamageIsAWholeNumberOfTheOwnersFactor) {
  DonViChienDau* owner = MakeUnit("Owner", 1, Stats(100, 10), 2,
                                  {Buff(StatKind::CRIT, 100000), Buff(StatKind::CRIT_DMG, 150000)});
  DonViChienDau* target = MakeMonster({0, 30});
  VukhiCls* weapon = MakeWeapon({0, 20}, owner);
  weapon->dmg = 7;
  weapon->knockBack = 1.5f;
  weapon->projSpd = 12;
  weapon->Fire({0, 30}, target);
  const std::vector<RecordingDealer*> shot = Shots();
  ASSERT_EQ(shot.size(), 1u);
  const SatThuongDT& r = shot[0]->damageData;
  EXPECT_TRUE(r.CRIT);
  // 7 x 1.5 is 10.5, and the fraction is dropped, not rounded up.
  EXPECT_EQ(r.ATK, 10) << "7 x 150000 / 100000, whole";
  EXPECT_EQ(r.UnitID, target->UnitID);
  EXPECT_EQ(r.TeamID, 1);
  EXPECT_EQ(r.SrcID, owner->UnitID);
  EXPECT_EQ(r.SrcTeam, 1);
  EXPECT_TRUE(r.FromBoss);
  EXPECT_FLOAT_EQ(r.KnockBack, 1.5f);
  EXPECT_FLOAT_EQ(r.ProjSpeed, 12);
  EXPECT_EQ(shot[0]->GetOwner(), owner);
}

TEST_F(VukhiClsTest, AimAndIdleFacing) {
  DonViChienDau* owner = MakeUnit("Owner", 1, Stats(100, 10));
  engine::GameObject* look = engine::GameObject::Create("Look", &owner->gameObject());
  auto* visual = look->AddComponent<UnitVisual>();
  owner->unitVisual = look;
  VukhiCls* weapon = MakeWeapon({0, 20}, owner);
  // From (0, 20) to (3, 24) is (3, 4) with length 5, so the unit direction is (0.6, 0.8).
  weapon->AimAt({3, 24});
  EXPECT_TRUE(weapon->IsAimed());
  EXPECT_NEAR(weapon->GetAimDirection().x, 0.6f, 1e-6f);
  EXPECT_NEAR(weapon->Right().y, 0.8f, 1e-6f);
  Step();
  EXPECT_NEAR(weapon->Right().y, 0.8f, 1e-6f) << "aimed: the idle facing leaves it";
  // The idle facing takes over only once the aim is cleared; a flipped owner faces left, so x
  // becomes -1.
  weapon->ClearAimed();
  visual->SetFlipped(true);
  Step();
  EXPECT_NEAR(weapon->Right().x, -1, 1e-6f) << "idle, it looks the way its owner does";
}

TEST_F(VukhiClsTest, AHiddenSpriteShowsAgainWhenTheFirstDealerEnds) {
  VukhiCls* weapon = MakeWeapon({0, 20});
  engine::GameObject* look = engine::GameObject::Create("Sprite", &weapon->gameObject());
  look->AddComponent<engine::Sprite2D>();
  auto* visual = look->AddComponent<VuKhiVisual>();
  weapon->SetVisual(visual);
  weapon->hideVisualWhenActiveDan = true;
  for (int i = 0; i < 3; ++i) Barrel(weapon, {0, static_cast<float>(i)}, 0);
  weapon->Fire({0, 40}, nullptr);
  std::vector<RecordingDealer*> out = Shots();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_FALSE(visual->IsShown());
  // Ends the middle shot while the other two are still out, so the sprite waits neither for the
  // first one fired nor for the last one left.
  out[1]->Deactivate();
  EXPECT_TRUE(visual->IsShown());
  EXPECT_EQ(pool->IdleCount(*dealer), 1);
}

}  // namespace
