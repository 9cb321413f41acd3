/*
 * Spawns monsters by unit id through the wave spawner reached from the current battle manager. The
 * two plain summons finish within one OnUpdate and publish where it happened. The transformation
 * spans several calls: OnLoad resolves the weak references, OnStart hides the boss and fills
 * listUnits_, OnUpdate polls that list until no member is alive, and OnEnd shows the boss again.
 */
#include "Battle/BehaviorTasks/SummonTasks.h"

#include <cmath>
#include <limits>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/VuskWaveSpawner.h"

using battle_task::TreeAction;
using engine::TaskStatus;

namespace {

VuskWaveSpawner* Spawner() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->spawner.get() : nullptr;
}

}  // namespace

glm::vec3 battle_task::RingPoint(const VuskWaveSpawner& spawner, glm::vec2 center, float radius, int k, int n) {
  // The last factor turns degrees into radians. With n = 4, k = 1 gives 90 degrees, so the point
  // lies at center.x + radius. n must not be 0; the loops that call this do not run for n <= 0.
  const float theta = static_cast<float>(k) * 360.f / static_cast<float>(n) * 0.017453292f;
  return spawner.Clamped(glm::vec3(center.x + std::sin(theta) * radius, center.y + std::cos(theta) * radius, 0.f));
}

TaskStatus SummonZom::OnUpdate() {
  VuskWaveSpawner* spawner = Spawner();
  if (!spawner) return TaskStatus::Failure;
  const engine::GameObject* at = spawnPos.object();
  if (!at) at = gameObject();
  if (!at) return TaskStatus::Failure;
  const glm::vec3 p = at->transform().position();
  spawner->SpawnByName(unitName.Get(), p);
  battle_task::Publish(*this, TreeAction::Summon, p);
  return TaskStatus::Success;
}

TaskStatus SummonZomBaoVay::OnUpdate() {
  VuskWaveSpawner* spawner = Spawner();
  const DonViChienDau* hero = battle_task::Hero();
  if (!spawner || !hero) return TaskStatus::Failure;
  const glm::vec3 h = battle_task::PositionOf(*hero);
  // A num of 0 or less spawns nothing, yet the task still publishes and succeeds.
  const int n = num.Get();
  for (int k = 0; k < n; ++k)
    spawner->SpawnByName(unitName.Get(), battle_task::RingPoint(*spawner, glm::vec2(h.x, h.y), radius.Get(), k, n));
  battle_task::Publish(*this, TreeAction::Summon, h);
  return TaskStatus::Success;
}

void HoaThanThanhBayQuai::OnLoad() {
  engine::GameObject* center = centerPos.object();
  centerTran_ = center ? center : gameObject();
  engine::GameObject* self = unitObject.object();
  if (!self) self = gameObject();
  myUnit_ = self ? self->GetComponent<DonViChienDau>() : nullptr;
}

void HoaThanThanhBayQuai::OnStart() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (DonViChienDau* boss = myUnit_.get(); manager && boss) manager->HideUnit(*boss);
  SpawnQuai();
}

void HoaThanThanhBayQuai::SpawnQuai() {
  if (!listUnits_) listUnits_ = std::make_unique<std::vector<engine::WeakRef<DonViChienDau>>>();
  listUnits_->clear();
  VuskWaveSpawner* spawner = Spawner();
  const engine::GameObject* center = centerTran_.get();
  // Leaving with an empty list is how a failed start is reported: the next OnUpdate sees it and
  // returns Failure. A num of 0 or less ends the same way.
  if (!spawner || !center) return;
  const glm::vec3 c = center->transform().position();
  const int n = num.Get();
  for (int k = 0; k < n; ++k)
    listUnits_->push_back(
        spawner->SpawnByName(unitName.Get(), battle_task::RingPoint(*spawner, glm::vec2(c.x, c.y), radius.Get(), k, n)));
  battle_task::Publish(*this, TreeAction::Transform, c);
}

TaskStatus HoaThanThanhBayQuai::OnUpdate() {
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero || !listUnits_ || listUnits_->empty()) return TaskStatus::Failure;
  const glm::vec3 h = battle_task::PositionOf(*hero);
  bool anyAlive = false;
  const DonViChienDau* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : *listUnits_) {
    const DonViChienDau* unit = ref.get();
    // Members whose object is gone count neither as alive nor as nearest. Dead ones that still
    // exist do compete for nearest, and they supply the position once the whole pack is down.
    if (!unit) continue;
    anyAlive = anyAlive || unit->IsAlive();
    const glm::vec3 d = battle_task::PositionOf(*unit) - h;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < best) {
      best = squared;
      nearest = unit;
    }
  }
  if (anyAlive) return TaskStatus::Running;
  engine::GameObject* self = gameObject();
  // If no member's object is left, nearest is null and the position stays as it was, but the task
  // still succeeds.
  if (nearest && self) self->transform().SetPosition(battle_task::PositionOf(*nearest));
  battle_task::Publish(*this, TreeAction::Reappear, self ? self->transform().position() : h);
  return TaskStatus::Success;
}

void HoaThanThanhBayQuai::OnEnd() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (DonViChienDau* boss = myUnit_.get(); manager && boss) manager->ShowUnit(*boss);
}

void HoaThanThanhBayQuai::OnReset() {
  listUnits_.reset();
}
