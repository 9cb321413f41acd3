#pragma once
// A started battle for the tests of the dealer kinds: records from either
// side, dealers taken from the battle pool from a template made in the test,
// and counts of the hits in the event log.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/LayersMan.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/VuKhiVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"

class DealerFixture : public BattleFixture {
 protected:
  void SetUp() override { Begin(); }
  // A fresh started battle (chapter 0: the hero takes every hit, without
  // the invulnerable moment after one).
  void Begin() {
    Start(MakeBattle(90, 0));
    FirstMove();
    // The attacks' own layers touch only the other side's hit boxes.
    engine::Physics2D::IgnoreLayerCollision(LayersMan::Player(), LayersMan::PlayerHit());
    engine::Physics2D::IgnoreLayerCollision(LayersMan::Enemy(), LayersMan::EnemyHit());
  }
  void Again() {
    Fresh();
    Begin();
  }

  // A record of the hero's side (srcTeam 0) or of a monster (srcTeam 1),
  // aimed at the unit, or at no unit.
  static SatThuongDT Record(int64_t atk = 10, int srcTeam = 0, const DonViChienDau* target = nullptr) {
    SatThuongDT r;
    r.SrcTeam = srcTeam;
    r.SrcID = srcTeam == 0 ? 0 : 1;
    r.UnitID = target ? target->UnitID : 0;
    r.TeamID = target ? target->TeamID : -1;
    r.ATK = atk;
    r.ProjSpeed = 20;
    return r;
  }

  // A template of the dealer kind on the attack layer of the side, with a
  // trigger circle of the radius (none when 0), set up by `setup`.
  template <class T>
  static engine::TemplatePtr Dealer(const std::string& name, int srcTeam, float radius,
                            std::function<void(T&)> setup = {}) {
    return engine::Templates::Make(name, [srcTeam, radius, setup](engine::GameObject& root) {
      root.layer = srcTeam == 0 ? LayersMan::Player() : LayersMan::Enemy();
      if (radius > 0) root.AddComponent<engine::CircleCollider2D>(radius)->isTrigger = true;
      T* dealer = root.AddComponent<T>();
      if (setup) setup(*dealer);
    });
  }

  template <class T>
  T* SpawnAt(const engine::TemplatePtr& tmpl, glm::vec2 at, float degrees = 0) {
    engine::GameObject* o = pool->Spawn(tmpl.get(), glm::vec3(at, 0.f),
                                        glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)), nullptr);
    return o->GetComponent<T>();
  }

  // Hits that lowered the unit's HP, and the damage they dealt together.
  int HitsOn(const DonViChienDau* unit) const {
    int n = 0;
    for (const BattleEvent& e : EventsOf(BattleEventKind::Hit)) n += e.unit == unit->UnitID && e.team == unit->TeamID;
    return n;
  }
  int64_t DamageOn(const DonViChienDau* unit) const {
    int64_t sum = 0;
    for (const BattleEvent& e : EventsOf(BattleEventKind::Hit))
      if (e.unit == unit->UnitID && e.team == unit->TeamID) sum += e.a;
    return sum;
  }
  // Active copies of the template in the scene.
  int ActiveCopies(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* o : runtime->Objects()) n += o->name() == name && o->activeSelf();
    return n;
  }
  // A weapon the hero holds at its position, with a sprite that hides
  // while a dealer of it is out.
  VukhiCls* HeroWeapon() {
    auto* weapon = engine::GameObject::Create("Hand", &hero->gameObject())->AddComponent<VukhiCls>();
    weapon->SetOwner(hero);
    weapon->hideVisualWhenActiveDan = true;
    weapon->SetVisual(engine::GameObject::Create("Sprite", &weapon->gameObject())->AddComponent<VuKhiVisual>());
    return weapon;
  }
  // A dealer of the template activated without a target goes back to the
  // pool at once and its weapon shows its sprite again.
  void ExpectEndsAtOnceWithoutTarget(const engine::TemplatePtr& tmpl) {
    VukhiCls* weapon = HeroWeapon();
    weapon->GetVisual()->SetShown(false);
    auto* d = SpawnAt<SatThuongCls>(tmpl, {0, 0});
    d->SetOwner(hero);
    d->onDeactiveDan = weapon;
    d->Activate(Record(10, 0, nullptr));
    EXPECT_FALSE(d->isActive) << tmpl->path;
    EXPECT_TRUE(weapon->GetVisual()->IsShown()) << tmpl->path << ": its weapon was told";
    EXPECT_EQ(pool->IdleCount(*tmpl), pool->MadeCount(*tmpl)) << tmpl->path << ": back in the pool";
  }
  // Steps while the dealer is active, at most `frames`; the frames stepped.
  int StepWhileActive(const SatThuongCls* dealer, int frames) {
    int n = 0;
    while (dealer->isActive && n < frames) {
      Step();
      ++n;
    }
    return n;
  }
};
