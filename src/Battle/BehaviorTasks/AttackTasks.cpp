/*
 * Behaviour tasks that attack the hero: firing one weapon or several, throwing a spread of shots,
 * laying a warning line and turning to aim. Tasks that work through a weapon of their own fail
 * while it is not ready or there is no hero, before a random number is drawn. BotDauBepPrepareDanh
 * fires nothing: it leaves a position and a direction in ProjPos and ProjDir, the names from which
 * BotDanhAtPosAndDir reads its shot. BotNgamMucTieu is the one that stays running over several
 * updates.
 */
#include "Battle/BehaviorTasks/AttackTasks.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LineDmgIndicator.h"
#include "Battle/MapGrid.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/VukhiCls.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"

using engine::TaskStatus;

namespace {

glm::vec2 XY(glm::vec3 p) { return {p.x, p.y}; }

void FireAt(VukhiCls& weapon, glm::vec3 point, bool aim, DonViChienDau* hero) {
  if (aim) weapon.AimAt(XY(point));
  weapon.Fire(XY(point), hero);
}

// The draw is a point in a sphere, but only its x and y are used; z stays that of the base. Base
// (4, 2), radius 2 and a draw of (0.5, -0.5) give (5, 1).
glm::vec3 Scattered(engine::Rng& rng, glm::vec3 base, float radius) {
  const glm::vec3 r = rng.InsideUnitSphere();
  return {base.x + r.x * radius, base.y + r.y * radius, base.z};
}

}  // namespace

TaskStatus BotDanh::OnUpdate() {
  VukhiCls* weapon = component();
  if (!weapon || !weapon->IsReady()) return TaskStatus::Failure;
  DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  const glm::vec3 target = Scattered(random(), battle_task::AimPoint(*hero), randomRadius.Get());
  FireAt(*weapon, target, aimTargetBeforeFire.Get(), hero);
  return TaskStatus::Success;
}

TaskStatus BotDanhAtPosAndDir::OnUpdate() {
  VukhiCls* weapon = component();
  if (!weapon || !weapon->IsReady()) return TaskStatus::Failure;
  DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  const glm::vec2 from = XY(ProjPos.Get());
  weapon->FireFrom(from, from, XY(ProjDir.Get()), hero);
  return TaskStatus::Success;
}

void BotDanhNhieuVK::OnLoad() {
  if (snapTargetToGrid && !mapGrid) FindGrid();
}

// Tries again for a map that was not there at load.
void BotDanhNhieuVK::OnStart() {
  if (snapTargetToGrid && !mapGrid) FindGrid();
}

// Stops at the first object with the map tag, even if it has no grid child. mapGrid is then null,
// SnapPos returns points unchanged, and its next call searches again.
void BotDanhNhieuVK::FindGrid() {
  if (!engine::Runtime::HasCurrent()) return;
  for (engine::GameObject* object : engine::Runtime::Current().Objects()) {
    if (object->tag != MapGrid::kMapTag) continue;
    engine::GameObject* child = object->FindChild(MapGrid::kChildName);
    mapGrid = child ? child->GetComponent<MapGrid>() : nullptr;
    return;
  }
}

glm::vec3 BotDanhNhieuVK::SnapPos(glm::vec3 p) {
  if (!mapGrid) FindGrid();
  const MapGrid* grid = mapGrid.get();
  return grid ? grid->CellCenter(p) : p;
}

// Chooses all points first and fires afterwards. Entry i of the list gets point i; an entry
// without a weapon still takes up its point but fires nothing.
TaskStatus BotDanhNhieuVK::OnUpdate() {
  DonViChienDau* hero = battle_task::Hero();
  const engine::ObjectList& list = vukhiObjs.Get();
  if (!hero || !vukhiObjs.IsBound() || list.empty()) return TaskStatus::Failure;
  const float radius = randomRadius.Get(), apart = preventFireSamePosInDistance.Get();
  const engine::Transform* own = transform();
  points_.assign(list.size(), glm::vec3(0.f));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const glm::vec3 base0 =
        aroundBossThayViMain.Get() && own ? own->position() : battle_task::AimPoint(*hero);
    const glm::vec3 base = snapTargetToGrid ? SnapPos(base0) : base0;
    // Without a radius the points are not scattered, and the distance rule is not applied.
    if (radius <= 0) {
      points_[i] = base;
      continue;
    }
    for (int draw = 0; draw < kMaxDraws; ++draw) {
      const glm::vec3 r = random().InsideUnitSphere();
      // Scatters around the unsnapped base and snaps the result; snapping the centre first would
      // shift the whole spread.
      glm::vec3 candidate(base0.x + r.x * radius, base0.y + r.y * radius, base0.z);
      if (snapTargetToGrid) {
        const glm::vec3 snapped = SnapPos(glm::vec3(candidate.x, candidate.y, base0.z + r.z * radius));
        candidate.x = snapped.x;
        candidate.y = snapped.y;
      }
      points_[i] = candidate;
      if (apart <= 0) break;
      // With a distance of 2, a candidate 1.5 away from an earlier point is drawn again. When
      // kMaxDraws runs out the last candidate stands, so closeness is made rarer but not ruled
      // out.
      bool clear = true;
      for (std::size_t j = 0; j < i && clear; ++j) clear = glm::length(points_[j] - candidate) > apart;
      if (clear) break;
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* object = list[i].get();
    VukhiCls* weapon = object ? object->GetComponent<VukhiCls>() : nullptr;
    if (weapon) FireAt(*weapon, points_[i], aimTargetBeforeFire.Get(), hero);
  }
  return TaskStatus::Success;
}

TaskStatus BotSnowBall::OnUpdate() {
  VukhiCls* weapon = component();
  if (!weapon || !weapon->IsReady()) return TaskStatus::Failure;
  DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  engine::Rng& rng = random();
  if (aimTargetBeforeFire.Get())
    weapon->AimAt(XY(Scattered(rng, battle_task::AimPoint(*hero), randomRadius.Get())));
  // Nine shots on a 3 by 3 layout, each starting within 6 of its cell's centre. For x0 = -12, y0 =
  // 0 and a draw of (0.5, -0.5) the shot starts at (-6, -1).
  for (float x0 : {-12.f, 0.f, 12.f}) {
    for (float y0 : {-12.f, 0.f, 12.f}) {
      const glm::vec2 c = rng.InsideUnitCircle();
      const glm::vec2 at(x0 + 3 + c.x * 6, y0 + 2 + c.y * 6);
      weapon->FireFrom(at, at, glm::vec2(1.f, 0.f), hero);
    }
  }
  return TaskStatus::Success;
}

TaskStatus BotDauBepPrepareDanh::OnUpdate() {
  VukhiCls* weapon = component();
  if (!weapon || !weapon->IsReady()) return TaskStatus::Failure;
  const DonViChienDau* hero = battle_task::Hero();
  BattlePool* pool = QuanlyManchoi::GetPool();
  if (!hero || !pool) return TaskStatus::Failure;
  engine::Rng& rng = random();
  const glm::vec2 c = rng.InsideUnitCircle();
  const glm::vec3 aim = battle_task::AimPoint(*hero);
  const float radius = RadiusAroundPlayer.Get();
  const glm::vec3 at(aim.x + c.x * radius, aim.y + c.y * radius, aim.z);
  const int degrees = rng.Range(0, 360);
  const engine::TemplatePtr warning = engine::Templates::Get(PrepareObjectName.Get());
  if (!warning) return TaskStatus::Failure;
  // Timed in real time, so slowed game time does not keep the warning longer. The pool takes the
  // line back even when this task fails further down.
  engine::GameObject* line = pool->SpawnAutoUnSpawn(warning.get(), kWarningSeconds, true, nullptr);
  if (!line) return TaskStatus::Failure;
  line->transform().SetPosition(at);
  // A reused copy may still carry the scale of its last use, as the pool does not reset it.
  line->transform().localScale = glm::vec3(1.f);
  line->transform().SetRotation(glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.f, 0.f, 1.f)));
  if (auto* indicator = line->GetComponent<LineDmgIndicator>()) indicator->PlayPrepare();
  if (line->children().empty()) return TaskStatus::Failure;
  // Read after the line is placed and turned, since the child's position and rotation follow from
  // it. At 90 degrees, a child with no rotation of its own gives the direction (0, 1, 0).
  const engine::Transform& first = line->children().front()->transform();
  ProjPos.Set(first.position());
  ProjDir.Set(first.rotation() * glm::vec3(1.f, 0.f, 0.f));
  return TaskStatus::Success;
}

void BotNgamMucTieu::OnStart() {
  UnitComponentTask::OnStart();
  timeCount = 0;
}

TaskStatus BotNgamMucTieu::OnUpdate() {
  engine::GameObject* object = component();
  if (!object) return TaskStatus::Failure;
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  const float step = ScaledDeltaTime();
  engine::Transform& t = object->transform();
  const glm::vec3 right = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec2 want = battle_task::PlanarDirection(t.position(), battle_task::AimPoint(*hero));
  // With no direction to the hero the facing stays as it is, but the time below still counts.
  if (want != glm::vec2(0.f)) {
    const float current = std::atan2(right.y, right.x);
    // Wrapped below into -pi to pi, so that the turn takes the shorter way: from 170 to -170
    // degrees the raw difference is -340, which becomes 20.
    float delta = std::atan2(want.y, want.x) - current;
    const float pi = 3.14159265358979f;
    while (delta > pi) delta -= 2 * pi;
    while (delta < -pi) delta += 2 * pi;
    // The largest turn of this update: a step of 0.02 and an aimSpeed of 90 allow 1.8 degrees.
    const float most = glm::radians(step * aimSpeed.Get());
    delta = std::fmax(-most, std::fmin(most, delta));
    const glm::vec2 turned(std::cos(current + delta), std::sin(current + delta));
    // Through the weapon's own aim: marked aimed, its idle facing leaves it be.
    if (VukhiCls* weapon = object->GetComponent<VukhiCls>()) {
      weapon->SetDirection(turned);
      weapon->SetAimed(true);
    } else {
      t.SetRotation(glm::angleAxis(current + delta, glm::vec3(0.f, 0.f, 1.f)));
    }
  }
  // Tested before the step is added: with a duration of 1 and steps of 0.5, the third update
  // succeeds, after turning once more.
  if (timeCount >= duration.Get()) return TaskStatus::Success;
  timeCount += step;
  return TaskStatus::Running;
}
