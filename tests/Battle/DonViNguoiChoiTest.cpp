/*
 * Plays battles whose hero is built from a registered template, and checks what the hero's unit
 * does with its weapon slots, headgear, power-ups and automatic fire. SetUp registers the
 * templates; StartWith then writes names into a battle record, starts the battle and fills the
 * shared hero and unit pointers, so a test can use those only after it. From there the tests
 * change slots, take buffs or add monsters, step frames and compare names, stats or cooldowns.
 * Bonuses are checked against a value read before the buff was taken.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Battle/AutoFireWhenMoving.h"
#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/CameraFollowing.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/PlayerMovement.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Log.h"

namespace {

struct WeaponSpec {
  std::string name;
  WeaponKind kind = WeaponKind::Riu;
  int32_t tags = 0;
  float scaleAtk = 1;
  float range = 10;
  // False measures the range from the weapon's own position, true from its owner's.
  bool rangeFromOwner = false;
};

// A hero template with its slots 3 units right of the hero and below it,
// and weapon templates of the given kinds and tags (no dealer: a shot only
// restarts the cooldown).
class HeroUnitTest : public BattleFixture {
 protected:
  static constexpr int64_t kAtk = 100;

  void SetUp() override {
    UnitRow("TestHero", Stats(1000, kAtk));
    engine::Templates::Register("Heroes/TestHero", [](engine::GameObject& root) {
      auto* unit = root.AddComponent<DonViChienDau>();
      unit->TeamID = 0;
      root.AddComponent<PlayerMovement>();
      auto* player = root.AddComponent<DonViNguoiChoi>();
      for (int i = 0; i < 4; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i), &root);
        // Slot i lies at (3, -i) from the hero, so no two slots share a point and a weapon's
        // position tells which slot it follows.
        slot->transform().localPosition = glm::vec3(3.f, -static_cast<float>(i), 0.f);
        player->wpSlots.push_back(slot);
      }
      engine::GameObject* look = engine::GameObject::Create("Visual", &root);
      auto* visual = look->AddComponent<UnitVisual>();
      // The order matters: the headgear test reads Head as index 0 and Hat as index 1.
      for (const char* bone : {"Head", "Hat"}) visual->headgearBones.push_back(engine::GameObject::Create(bone, look));
    });
    // The axes share a kind, and so do Bow and Sling, while Spear is melee like the axes but of
    // another kind. This lets the tests tell counting by kind from counting by tag.
    for (const WeaponSpec& w : std::vector<WeaponSpec>{
             {"AxeA", WeaponKind::Riu, static_cast<int32_t>(WeaponTag::Melee), 1.5f},
             {"AxeB", WeaponKind::Riu, static_cast<int32_t>(WeaponTag::Melee), 1},
             {"Spear", WeaponKind::Thuong, static_cast<int32_t>(WeaponTag::Melee), 1},
             {"Bow", WeaponKind::Cung, static_cast<int32_t>(WeaponTag::Ranger), 0.5f, 5},
             {"Sling", WeaponKind::Cung, static_cast<int32_t>(WeaponTag::Ranger), 1, 5, true},
         })
      engine::Templates::Register("Weapons/" + w.name, [w](engine::GameObject& root) {
        // The lambda keeps its own copy of w, because the temporary list is gone by the time a
        // battle builds a weapon.
        auto* weapon = root.AddComponent<VukhiCls>();
        weapon->loaiVK = w.kind;
        weapon->tags = w.tags;
        weapon->scaleAtk = w.scaleAtk;
        weapon->atkRange = w.range;
        weapon->rangeFromOwner = w.rangeFromOwner;
      });
    engine::Templates::Register("Headgear/Crown", [](engine::GameObject& root) {
      root.AddComponent<HeadgearVisual>()->boneName = "Hat";
    });
  }

  // Starts a battle whose hero comes from its template, as in the game.
  void StartWith(std::vector<std::string> weapons, std::string headgear = {}) {
    // With no hook to make the hero, the battle takes it from the template named in battle->hero.
    BattleHooks::Get().spawnHero = nullptr;
    Ref<BattleData> battle = MakeBattle();
    battle->hero = "TestHero";
    battle->hgear = headgear;
    battle->vuKhi = NewList<Text>({});
    // The position in this list is the slot index, so an empty name is passed on rather than
    // skipped.
    for (auto& w : weapons) battle->vuKhi->push_back(w);
    player->StartBattle(battle);
    Step(2);
    hero = manager->GetHero();
    // A failed ASSERT_ macro returns from the function it stands in, so this helper has to return
    // void and hands over its results through hero and unit.
    ASSERT_NE(hero, nullptr);
    unit = hero->gameObject().GetComponent<DonViNguoiChoi>();
  }
  // Gives one entry per slot, with an empty string for a free one, so a comparison checks names
  // and places together. The object's name is the template's without the "Weapons/" folder.
  std::vector<std::string> SlotNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < unit->SlotCount(); ++i) names.push_back(unit->HasWeapon(i) ? unit->WeaponAt(i)->gameObject().name() : "");
    return names;
  }
  // Sets only the type. The other fields keep their defaults, so the percentages the tests expect
  // are not given here.
  void Take(BuffType type) {
    BuffData buff;
    buff.Buff = type;
    player->ApplyBuff(buff);
  }

  // Null until StartWith has run. It points at a component on the hero's object and is not owned
  // here.
  DonViNguoiChoi* unit = nullptr;
};

TEST_F(HeroUnitTest, TheBattleRecordPlacesTheHeroItsStatsAndAWeaponPerSlot) {
  engine::ScopedLogCapture log;
  StartWith({"AxeA", "", "Missing", "Bow", "Spear"});  // five names for four slots
  EXPECT_EQ(unit->GetHeroName(), "TestHero");
  EXPECT_EQ(hero->MaxHP(), 1000);
  EXPECT_EQ(hero->CurrentHP, 1000) << "the hero starts at full HP";
  EXPECT_EQ(SlotNames(), (std::vector<std::string>{"AxeA", "", "", "Bow"}))
      << "an empty name and a missing template leave their slots empty; the extra name is ignored";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing"));
  EXPECT_EQ(unit->WeaponAt(0)->GetDamage(), 150) << "1.5 x ATK 100";
  EXPECT_EQ(unit->WeaponAt(3)->GetDamage(), 50);
  // Damage follows the hero's current ATK and is not fixed when a weapon is placed: 100 becomes
  // 120, so the axe gives 1.5 x 120 = 180 and the bow 0.5 x 120 = 60.
  hero->AddStat(20, StatKind::ATK);  // +20 % ATK: every weapon follows
  EXPECT_EQ(unit->WeaponAt(0)->GetDamage(), 180);
  EXPECT_EQ(unit->WeaponAt(3)->GetDamage(), 60);

  // The weapons follow the hero at their slots' offsets.
  hero->transform().SetPosition(glm::vec3(5.f, 5.f, 0.f));
  // The weapons move during the frame, so the hero's new place reaches them only with a step: (5,
  // 5) plus slot 3's offset (3, -3) is (8, 2).
  Step();
  EXPECT_EQ(unit->WeaponAt(3)->transform().position(), glm::vec3(8.f, 2.f, 0.f));
  EXPECT_FALSE(unit->SpawnWeapon("AxeA", 4)) << "outside the slots";
  EXPECT_FALSE(unit->SpawnWeapon("AxeA", -1));
}

// Starts the battle by hand, because StartWith asserts that there is a hero. The battle must reach
// Started all the same, so code that runs during a battle has to cope with GetHero() returning
// null.
TEST_F(HeroUnitTest, AMissingHeroTemplateLeavesTheBattleWithoutAHero) {
  engine::ScopedLogCapture log;
  BattleHooks::Get().spawnHero = nullptr;
  Ref<BattleData> battle = MakeBattle();
  battle->hero = "Nobody";
  player->StartBattle(battle);
  Step(2);
  EXPECT_EQ(manager->GetHero(), nullptr);
  EXPECT_EQ(manager->State(), BattleState::Started);
}

TEST_F(HeroUnitTest, TheCameraFollowsTheHeroAndTheHeadgearGoesOnItsBone) {
  auto* camera = engine::GameObject::Create("Camera", scene)->AddComponent<CameraFollowing>();
  // The manager has to know the camera before the battle starts, for the target is expected to be
  // set once StartWith returns.
  manager->cam = camera;
  StartWith({"AxeA"}, "Crown");
  EXPECT_EQ(camera->target.get(), &hero->gameObject());
  EXPECT_TRUE(camera->isFollowing());
  const UnitVisual* visual = hero->gameObject().GetComponentInChildren<UnitVisual>(true);
  engine::GameObject* head = visual->headgearBones[0].get();
  engine::GameObject* hat = visual->headgearBones[1].get();
  ASSERT_EQ(hat->children().size(), 1u);
  EXPECT_EQ(hat->children()[0]->name(), "Crown");
  EXPECT_TRUE(hat->children()[0]->activeSelf());
  EXPECT_TRUE(head->children().empty()) << "the other bone is cleared";
}

TEST_F(HeroUnitTest, AChestWeaponFliesToItsSlotOnRealTimeThenIsPlaced) {
  // An empty template is enough, since its existence alone decides whether a weapon flies. AxeA
  // has a weapon template but no visual one, so slot 2 stays empty.
  engine::Templates::Register("WeaponVisuals/Bow", [](engine::GameObject&) {});
  StartWith({});
  manager->SetPaused(true);  // as under the chest's popup: the flight runs on real time
  unit->SpawnWeaponFromChest("Bow", 1, {4.f, 4.f});
  unit->SpawnWeaponFromChest("AxeA", 2, {4.f, 4.f});  // no visual: nothing flies, nothing is placed
  unit->SpawnWeaponFromChest("Bow", 7, {4.f, 4.f});   // no such slot
  // The two waits bracket the flight: it takes longer than 0.5 s and is over by 1.25 s.
  StepSeconds(0.5);
  EXPECT_FALSE(unit->HasWeapon(1)) << "still flying";
  StepSeconds(0.75);
  EXPECT_EQ(SlotNames(), (std::vector<std::string>{"", "Bow", "", ""}));
}

// The bonus is a single effect whose size is worked out again when a slot changes: three melee
// weapons give 30 %, four give 40 %, and a bow in the fourth slot brings it back to 30 %. Adding
// the new bonus to the old one would give 70 % at the second step.
TEST_F(HeroUnitTest, BuildPowerUpsCountThePlacedWeapons) {
  StartWith({"AxeA", "AxeB", "Spear"});
  const int64_t base = hero->CurrentStats().ATK;
  Take(BuffType::MELEE_BUILD);  // 10 % per melee weapon
  EXPECT_EQ(hero->CurrentStats().ATK, base * 130 / 100) << "three melee weapons";
  ASSERT_TRUE(unit->SpawnWeapon("AxeB", 3));
  EXPECT_EQ(hero->CurrentStats().ATK, base * 140 / 100) << "the fourth replaces the bonus, never adds to it";
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_Buff_MeleeVK), 1);
  ASSERT_TRUE(unit->SpawnWeapon("Bow", 3));
  EXPECT_EQ(hero->CurrentStats().ATK, base * 130 / 100) << "a ranged weapon in its place";
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_Buff_RangeVK), 0) << "no RANGE_BUILD held";
}

// kindNames is packed and holds the first weapon met of each kind; sameKindNames keeps the slot
// positions and leaves gaps. In the first case two axes tie with two Cung weapons and the kind met
// first wins, so AxeA and AxeB stand at 0 and 3.
TEST_F(HeroUnitTest, WeaponKindsAreCountedInSlotOrder) {
  struct Case {
    std::vector<std::string> weapons;
    int kinds, largest;
    std::vector<std::string> kindNames, sameKindNames;
  } cases[] = {
      {{"AxeA", "Bow", "Sling", "AxeB"}, 2, 2, {"AxeA", "Bow", "", "", "", ""}, {"AxeA", "", "", "AxeB", "", ""}},
      {{"AxeA", "AxeB", "Spear"}, 2, 2, {"AxeA", "Spear", "", "", "", ""}, {"AxeA", "AxeB", "", "", "", ""}},
      {{"", "Spear"}, 1, 1, {"Spear", "", "", "", "", ""}, {"", "Spear", "", "", "", ""}},
      {{}, 0, 0, {"", "", "", "", "", ""}, {"", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    Fresh();
    // GoogleTest calls SetUp once per test, so each round registers its templates again after
    // Fresh.
    SetUp();
    StartWith(c.weapons);
    int kinds = -1, largest = -1;
    std::array<std::string, 6> kindNames, sameKindNames;
    // An entry the method left unwritten would still read "stale", so the comparison also proves
    // that all six are filled, even with no weapon placed.
    kindNames.fill("stale");
    sameKindNames.fill("stale");
    unit->CountWeaponKinds(kinds, largest, kindNames, sameKindNames);
    EXPECT_EQ(kinds, c.kinds) << c.weapons.size();
    EXPECT_EQ(largest, c.largest);
    EXPECT_EQ(std::vector<std::string>(kindNames.begin(), kindNames.end()), c.kindNames);
    EXPECT_EQ(std::vector<std::string>(sameKindNames.begin(), sameKindNames.end()), c.sameKindNames);
  }
}

TEST_F(HeroUnitTest, WeaponMasterCountsKindsAndOneWeaponTheLargestGroup) {
  StartWith({"AxeA", "AxeB", "Bow"});
  const int64_t speed = hero->GetAtkSpeedBonus();
  const int64_t atk = hero->CurrentStats().ATK;
  Take(BuffType::WEAPON_MASTER);  // 5 % ATK per kind
  EXPECT_EQ(hero->CurrentStats().ATK, atk * 110 / 100) << "two kinds";
  Take(BuffType::ONE_WEAPON);  // 10 % attack speed per weapon of the largest kind
  // Attack speed is kept in thousandths of a percent, so two weapons at 10 % each add 20 * 1000.
  EXPECT_EQ(hero->GetAtkSpeedBonus() - speed, 20 * 1000) << "two weapons of one kind";
  std::array<std::string, 6> names;
  // Matches are packed from the front: two are found, so index 2 is the first empty entry.
  EXPECT_EQ(unit->ListWeaponsWithTags(static_cast<int32_t>(WeaponTag::Melee), names), 2);
  EXPECT_EQ(names[0], "AxeA");
  EXPECT_EQ(names[2], "");
}

TEST_F(HeroUnitTest, StandingStillKeepsOneEffectUntilTheHeroMoves) {
  StartWith({});
  const int64_t atk = hero->CurrentStats().ATK;
  Take(BuffType::STANDING_STILL);  // +25 % ATK and attack speed while still
  // Thirty still frames must not pile up thirty effects: the count stays at one and the bonus at
  // 25 %.
  Step(30);
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_Buff_Standing), 1);
  EXPECT_EQ(hero->CurrentStats().ATK, atk * 125 / 100);
  hero->gameObject().GetComponent<PlayerMovement>()->OnMove({1, 0});
  Step();
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_Buff_Standing), 0);
  EXPECT_EQ(hero->CurrentStats().ATK, atk) << "moving takes the bonus back";
}

TEST_F(HeroUnitTest, EachWeaponFiresAtTheNearestMonsterInItsRange) {
  StartWith({"", "", "Bow", "Sling"});  // both at (3, -2) and (3, -3), range 5
  VukhiCls* bow = unit->WeaponAt(2);
  VukhiCls* sling = unit->WeaponAt(3);  // measures from the hero
  // The monster is about 7.6 from the sling itself, beyond its range of 5, so the sling can fire
  // only because it measures from the hero.
  MakeMonster({-4.f, 0.f});             // 4 from the hero, 7.3 from the bow
  Step();
  EXPECT_FALSE(bow->IsAimed());
  EXPECT_TRUE(bow->IsReady()) << "nothing in the bow's range";
  EXPECT_TRUE(sling->IsAimed());
  EXPECT_FALSE(sling->IsReady()) << "the sling fired and waits for its cooldown";

  // A weapon that is not ready keeps aiming without firing.
  const float cooldown = sling->cooldownTimer;
  MakeMonster({2.f, 2.f});  // nearer to both
  Step();
  EXPECT_TRUE(bow->IsAimed());
  EXPECT_FALSE(bow->IsReady());
  EXPECT_LT(sling->cooldownTimer, cooldown) << "no second shot";

  hero->CurrentHP = 0;
  // The bow is ready again with a monster in range, so only the hero's death can hold its fire.
  bow->ResetCooldown();
  Step();
  EXPECT_TRUE(bow->IsReady()) << "no fire while the hero is dead";
}

TEST_F(HeroUnitTest, AMonsterWeaponFiresAtTheHeroWhileItsMonsterWalks) {
  StartWith({});
  DonViChienDau* monster = MakeMonster({6.f, 0.f});
  auto* mover = monster->gameObject().AddComponent<SimpleMove>();
  auto* weapon = monster->gameObject().AddComponent<VukhiCls>();
  auto* fire = monster->gameObject().AddComponent<AutoFireWhenMoving>();
  fire->randomRadius = 0.5f;
  Step();
  EXPECT_TRUE(weapon->IsReady()) << "standing still: no fire";
  // It walks right while the hero is on its left, so the aim checked below cannot come from the
  // walking direction. An x under -0.9 allows about 25 degrees to either side of straight left.
  mover->SetDestination(glm::vec3(20.f, 0.f, 0.f));
  Step();
  EXPECT_FALSE(weapon->IsReady()) << "walking: it fires";
  const glm::vec2 aim = weapon->Right();
  EXPECT_LT(aim.x, -0.9f) << "turned towards the hero";

  // Without a hero it fires nothing.
  engine::GameObject::Destroy(&hero->gameObject());
  Step();
  // The cooldown is reset after the hero is gone, so a shot in the next step would show as a
  // weapon that is not ready.
  weapon->ResetCooldown();
  Step();
  EXPECT_TRUE(weapon->IsReady());
}

}  // namespace
