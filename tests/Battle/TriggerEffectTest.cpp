/*
 * Checks a zone that slows the units standing in it and merely tracks them for another effect.
 * Units get a CountingEffects before activation, which logs the frame of every Apply, so the tests
 * read timing as gaps between frame numbers. Zone takes an object from the pool and prepares it;
 * moving a monster's transform across the radius of 2 then makes it enter or leave.
 */
#include <gtest/gtest.h>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/LayersMan.h"
#include "Battle/TriggerEffect.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Time.h"

namespace {

// Counts the effects a unit is given, at the frame each arrives.
class CountingEffects : public HieuUngNhanVat {
 public:
  std::vector<int64_t> frames;
  // Passes the effect on after logging it, so it still takes hold on the unit; otherwise the check
  // that the slow has run out would prove nothing.
  void Apply(BattleEffect effect) override {
    frames.push_back(engine::Time::frameCount());
    HieuUngNhanVat::Apply(std::move(effect));
  }
};

class TriggerEffectTest : public BattleFixture {
 protected:
  void SetUp() override {
    // Set before StartDefault, so it covers the units created from then on; Given relies on the
    // component being there.
    beforeActivation = [](DonViChienDau& unit) { unit.gameObject().AddComponent<CountingEffects>(); };
    StartDefault();
    FirstMove();
    zoneTemplate = engine::Templates::Make("Zone", [](engine::GameObject& root) {
      root.layer = LayersMan::Player();
      root.AddComponent<engine::CircleCollider2D>(2.f)->isTrigger = true;
      root.AddComponent<TriggerEffect>();
    });
  }
  TriggerEffect* Zone(glm::vec2 at, EffectType type, float duration) {
    engine::GameObject* o = pool->Spawn(zoneTemplate.get(), glm::vec3(at, 0.f), glm::quat(1, 0, 0, 0), nullptr);
    auto* zone = o->GetComponent<TriggerEffect>();
    // A pooled zone may be a reused object, so its state is cleared before Setup fills it in.
    zone->ResetState();
    EffectConfig effect{type, 1.f};
    effect.Param1 = 40;
    zone->Setup(effect, LayersMan::EnemyHitLayerMask(), duration, 0);
    return zone;
  }
  static CountingEffects& Given(DonViChienDau* unit) {
    return *unit->gameObject().GetComponent<CountingEffects>();
  }
  engine::TemplatePtr zoneTemplate;
};

TEST_F(TriggerEffectTest, AUnitIsSlowedOnEntryAtTheFirstCheckThenEverySecondWhileInside) {
  DonViChienDau* monster = MakeMonster({10, 0}, Stats(1000, 10));
  TriggerEffect* zone = Zone({0, 0}, EffectType::Slow, 0);
  Step(3);
  EXPECT_TRUE(Given(monster).frames.empty());
  const int64_t entered = engine::Time::frameCount();
  monster->transform().SetPosition({1, 0, 0});
  StepSeconds(2.5);
  const std::vector<int64_t>& frames = Given(monster).frames;
  ASSERT_EQ(frames.size(), 4u) << "on entry, at the first check, then at 1 s and 2 s";
  EXPECT_LE(frames[0] - entered, 2);
  EXPECT_LE(frames[1] - frames[0], 7) << "the next 0.1 s check";
  // One second is 60 frames here; the margin covers one 0.1 s check, 6 frames, plus one.
  EXPECT_NEAR(frames[2] - frames[1], 60, 7);
  EXPECT_NEAR(frames[3] - frames[2], 60, 7);
  EXPECT_TRUE(zone->IsOccupant(*monster));
  // Out again: nothing more, and the last slow simply runs out.
  monster->transform().SetPosition({10, 0, 0});
  StepSeconds(1.5);
  EXPECT_FALSE(zone->IsOccupant(*monster));
  EXPECT_EQ(Given(monster).frames.size(), 4u);
  EXPECT_FALSE(monster->GetEffects().HasEffect(EffectType::Slow));
  EXPECT_TRUE(zone->gameObject().activeSelf()) << "a zone without a duration stays";
}

TEST_F(TriggerEffectTest, OtherEffectsAreOnlyTrackedAndADurationReturnsTheZone) {
  DonViChienDau* monster = MakeMonster({1, 0}, Stats(1000, 10));
  TriggerEffect* zone = Zone({0, 0}, EffectType::Stun, 0.5f);
  Step(3);
  EXPECT_TRUE(zone->IsOccupant(*monster));
  EXPECT_TRUE(Given(monster).frames.empty()) << "only slows are given";
  StepSeconds(0.5);
  EXPECT_FALSE(zone->gameObject().activeSelf());
  // Idle equals made, so no instance is still out.
  EXPECT_EQ(pool->IdleCount(*zoneTemplate), pool->MadeCount(*zoneTemplate));
  EXPECT_EQ(zone->OccupantCount(), 0);
}

}  // namespace
