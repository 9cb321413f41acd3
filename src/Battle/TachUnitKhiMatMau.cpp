/*
 * Listens to its unit's damage event and, once the HP has dropped far enough, swaps the unit for a
 * ring of spawned children. Start adds the listener and OnDestroy removes it; in between, each hit
 * runs OnDamaged, which checks the battle state, the step and the HP before it spawns anything.
 * The step indexes three parallel lists and is handed to the children, so a family works through
 * the steps once.
 */
#include "Battle/TachUnitKhiMatMau.h"

#include "Battle/BattleRandom.h"
#include "Battle/BattleTypes.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/Log.h"

void TachUnitKhiMatMau::Awake() { unit_ = gameObject().GetComponent<DonViChienDau>(); }

void TachUnitKhiMatMau::OnEnable() {
  if (!unit_) unit_ = gameObject().GetComponent<DonViChienDau>();
  LoadChild();
}

void TachUnitKhiMatMau::Start() {
  if (DonViChienDau* unit = unit_.get()) listener_ = unit->OnDamaged.Add([this](int64_t amount) { OnDamaged(amount); });
}

void TachUnitKhiMatMau::OnDestroy() {
  // The listener captures this component, so it has to leave the unit's event before the component
  // goes.
  if (DonViChienDau* unit = unit_.get(); unit && listener_) unit->OnDamaged.Remove(listener_);
}

void TachUnitKhiMatMau::LoadChild() {
  if (child_) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const VuskWaveSpawner* spawner = manager ? manager->spawner.get() : nullptr;
  child_ = spawner ? spawner->TemplateOf(childUnitName)
                   : engine::Templates::Get(std::string(VuskWaveSpawner::kUnitTemplatePrefix) + childUnitName);
}

void TachUnitKhiMatMau::OnDamaged(int64_t /*amount*/) {
  LoadChild();
  if (!child_) {
    engine::Log::Error("TachUnitKhiMatMau: no template of the child unit " + childUnitName);
    return;
  }
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* unit = unit_.get();
  if (!manager || !unit || !unit->IsAlive()) return;
  if (manager->State() != BattleState::FirstAct && manager->State() != BattleState::NightTimeOver) return;
  if (step_ >= static_cast<int>(cacMocTachTheoMau.size())) return;
  if (step_ < 0) step_ = 0;
  const auto at = static_cast<std::size_t>(step_);
  // All three lists are read at the same index, so the shortest one ends the splitting.
  if (at >= soUnitTach.size() || at >= mocScaleUnit.size()) return;
  const int threshold = cacMocTachTheoMau[at];
  const int n = soUnitTach[at];
  const float scale = mocScaleUnit[at];
  // With a threshold of 50, a unit at 500 of 1000 HP splits and one at 501 does not.
  if (n < 2 || unit->GetHPFraction() * 100 > static_cast<float>(threshold)) return;

  // Advanced before the spawning, because the children inherit this value and must start at the
  // next step.
  ++step_;
  const int64_t cur = unit->CurrentHP, max = unit->MaxHP();
  const auto* monster = gameObject().GetComponent<DonViQuai>();
  const glm::vec2 barOffset = monster ? monster->hpBarOffset : glm::vec2(0.f);
  const glm::vec3 ownScale = transform().localScale;
  const float a = manager->Random().Stream(BattleRandom::kWaves).Range(-180.f, 180.f);
  VuskWaveSpawner* spawner = manager->spawner.get();
  const glm::vec3 here = transform().position();
  for (int i = 0; i < n && spawner; ++i) {
    // With n = 3 and a = 10 the children stand at 10, 130 and 250 degrees, one unit from the
    // parent.
    const glm::vec2 d = dealer::Rotated(glm::vec2(0.f, 1.f), a + 360.f / static_cast<float>(n) * static_cast<float>(i));
    DonViChienDau* child = spawner->SpawnByName(childUnitName, here + glm::vec3(d, 0.f));
    if (!child) continue;
    if (auto* split = child->gameObject().GetComponent<TachUnitKhiMatMau>()) split->SetStep(step_);
    // The first child takes the remainders, so no HP is lost: 100 HP over 3 children gives 34, 33
    // and 33.
    child->SetHP(cur / n + (i == 0 ? cur % n : 0), max / n + (i == 0 ? max % n : 0));
    if (child->UnitID <= 0) manager->RegisterUnit(*child);
    child->transform().localScale = glm::vec3(scale / 100);
    // The parent's scale is divided out before the child's is applied: an offset of 2 at scale 0.5
    // becomes 4, then 2.4 for a child at 60 percent.
    if (auto* childMonster = child->gameObject().GetComponent<DonViQuai>())
      childMonster->hpBarOffset = glm::vec2(ownScale.x != 0 ? barOffset.x / ownScale.x : barOffset.x,
                                            ownScale.y != 0 ? barOffset.y / ownScale.y : barOffset.y) *
                                  scale / 100.f;
  }
  manager->DestroyEnemy(*unit, 0);
}
