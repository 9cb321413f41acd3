// A whole scripted battle, played twice: the same seed and inputs must give
// the same event log, bit for bit (on every build: the hash is kept here).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/BattleRandom.h"
#include "Battle/DonViQuai.h"
#include "Battle/PlayerMovement.h"
#include "Engine/Time.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// Walks straight at the hero and hurts it on contact, twice a second.
class Chaser : public UnitMover {
 public:
  float speed = 0, speedMod = 0, timeScale = 1;
  double contactCooldown = 0;
  float GetBodyRadius() const override { return 0.4f; }
  void SetMoveSpeed(float s, float mod) override {
    speed = s;
    speedMod = mod;
  }
  void SetTimeScale(float s) override { timeScale = s; }
  void ClearPath() override { stopped = true; }

 protected:
  void Update() override {
    auto* unit = gameObject().GetComponent<DonViChienDau>();
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    if (stopped || !unit || !unit->IsAlive() || !hero || unit->IsRooted() || unit->IsStunned() ||
        unit->IsKnockedBack())
      return;
    const double dt = QuanlyManchoi::FrameTime();
    const glm::vec2 to = hero->Position() - unit->Position();
    const float d = glm::length(to);
    const float step = unit->CurrentStats().MOV_SPD * (1 + speedMod) * unit->TimeScale * static_cast<float>(dt);
    if (d > 0.8f) {
      const glm::vec2 p = unit->Position() + to / d * std::min(step, d - 0.8f);
      transform().SetPosition(glm::vec3(p, 0.f));
    }
    contactCooldown -= dt;
    if (d < 1.0f && contactCooldown <= 0 && hero->IsAlive()) {
      contactCooldown = 0.5;
      SatThuongDT hit;
      hit.SrcID = unit->UnitID;
      hit.SrcTeam = unit->TeamID;
      hit.FromBoss = unit->IsBoss();
      hit.ATK = unit->CurrentStats().ATK;
      manager->ApplyDamage(hit);
    }
  }

 private:
  bool stopped = false;
};

// The hero's weapon: every 0.4 s the nearest monster within 6 takes a hit
// with a push; every third shot also burns (and slows) it.
class TestGun : public engine::Component {
 public:
  double cooldown = 0;
  int shots = 0;

 protected:
  void Update() override {
    auto* hero = gameObject().GetComponent<DonViChienDau>();
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (!hero || !hero->IsAlive() || !manager) return;
    cooldown -= QuanlyManchoi::FrameTime();
    if (cooldown > 0) return;
    DonViChienDau* target = manager->FindNearestEnemy(hero->Position(), 6);
    if (!target) return;
    cooldown = 0.4;
    ++shots;
    SatThuongDT hit;
    hit.UnitID = target->UnitID;
    hit.TeamID = target->TeamID;
    hit.SrcPos = hero->Position();
    hit.ATK = hero->CurrentStats().ATK;
    hit.CRIT = shots % 5 == 0;
    hit.KnockBack = 0.5f;
    manager->ApplyDamage(hit, target);
    if (shots % 3 == 0 && target->IsAlive()) {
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

  Outcome Play(std::optional<uint64_t> seed) {
    Fresh();
    BattleRandom::SetSeedOverride(seed);
    ConfigManager::Game->LevelExp = NewList<int64_t>({0, 40, 60, 80, 120, 160, 200, 260, 320, 400, 500});
    SetCaps({{"EVASION", 50000}});
    Ref<BattleData> battle = MakeBattle(30);
    battle->waves = NewList<Ref<WaveData>>({Wave(0, "ZomThuong", 6, 1.5f), Wave(8, "ZomNhanh", 12, 0.5f),
                                            Wave(15, "BossZomTest", 1, 0), Wave(20, "ZomThuong", 14, 0.3f),
                                            Wave(28, "ZomNhanh", 20, 0.2f)});
    spawner->unitFactory = [this](const std::string& id, glm::vec3 at, bool chest, const std::vector<StatMod>& mods) {
      const bool boss = id.find(consts::BossUnitMarker) != std::string::npos;
      const bool fast = id == "ZomNhanh";
      engine::GameObject* object = engine::GameObject::Create(id, scene);
      object->SetActive(false);
      object->transform().SetPosition(at);
      auto* unit = object->AddComponent<DonViChienDau>();
      unit->TeamID = 1;
      unit->BossType = boss ? 2 : 0;
      unit->m_ExpDropCount = boss ? 4 : 1;
      unit->m_ExpDropType = boss ? ExpDropType::Big : ExpDropType::Normal;
      unit->SetBaseStats(boss ? Stats(900, 60, 5, 1.2f) : fast ? Stats(40, 35, 0, 2.6f) : Stats(70, 45, 1, 1.6f), mods);
      unit->CurrentHP = unit->MaxHP();
      if (chest) unit->SetChestCarrier(true);
      object->AddComponent<Chaser>();
      object->AddComponent<DonViQuai>()->unitName = id;
      object->SetActive(true);
      unit->GetEffects().ApplySpeed();
      manager->RecordZomSeen(id);
      return unit;
    };
    Start(battle, Stats(260, 22, 2, 1.5f));
    hero->gameObject().AddComponent<TestGun>();
    auto* movement = hero->gameObject().AddComponent<PlayerMovement>();
    hero->GetEffects().ApplySpeed();
    const BuffData picks[] = {{BuffType::STATS_UP, 0, 20000, 1, 15000},
                              {BuffType::BERSERK},
                              {BuffType::RANGE_UP},
                              {BuffType::EVASION_BUILD},
                              {BuffType::GIANT},
                              {BuffType::LINKEN},
                              {BuffType::REVIVE}};
    int pick = 0;
    Outcome out;
    for (int frame = 0; frame < 60 * 120; ++frame) {
      // Circles the map's centre at a radius of about 5.
      const glm::vec2 p = hero->Position();
      const glm::vec2 tangent = glm::vec2(-p.y, p.x) * 0.2f + glm::vec2(1, 0) * 0.9f;
      const glm::vec2 inward = -p * (glm::length(p) > 5 ? 0.5f : 0.f);
      if (frame % 10 == 0) movement->OnMove(tangent + inward);
      for (const BattleDecision& d : std::vector<BattleDecision>(manager->Decisions().open())) {
        if (d.kind == DecisionKind::PowerUpChoice) player->PickPowerUp(picks[pick++ % 7]);
        if (d.kind == DecisionKind::Revive) {
          ++out.revives;
          player->AcceptRevive();
        }
        if (d.kind == DecisionKind::End) out.result = d.result;
      }
      if (out.result != 0) break;
      Step();
      out.frames = frame + 1;
    }
    out.hash = manager->Events().hash();
    out.events = manager->Events().count();
    const auto kills = manager->GetCounters().find(std::string(consts::KillCountKey));
    out.kills = kills == manager->GetCounters().end() ? 0 : kills->second;
    out.level = player->battleLevel();
    for (const BattleEvent& e : EventsOf(BattleEventKind::DamageNumber)) out.heroHits += e.b == 2 ? 1 : 0;
    BattleRandom::SetSeedOverride(std::nullopt);
    return out;
  }
};

// The log hash of the seed-1 battle. A change of the battle's rules that
// changes the log changes this on purpose.
constexpr uint64_t kGoldenHash = 7548361394931446509ull;

TEST_F(GoldenBattleTest, TheSameSeedAndInputsGiveTheSameEventLog) {
  const Outcome first = Play(1);
  const Outcome second = Play(1);
  std::printf("golden battle: result %d after %d frames, %llu events, %lld kills, level %d, %d revives, %d hits on the hero, hash %llu\n",
              first.result, first.frames, static_cast<unsigned long long>(first.events),
              static_cast<long long>(first.kills), first.level, first.revives, first.heroHits,
              static_cast<unsigned long long>(first.hash));
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.events, second.events);
  EXPECT_NE(first.result, 0) << "the battle ends";
  EXPECT_GT(first.kills, 10);
  EXPECT_GT(first.level, 2);
  if (kGoldenHash != 0) {
    EXPECT_EQ(first.hash, kGoldenHash) << "the same log on every build";
  }
  const Outcome other = Play(2);
  EXPECT_NE(other.hash, first.hash) << "another seed, another battle";
}

}  // namespace
