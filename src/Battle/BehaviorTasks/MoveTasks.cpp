/*
 * Turns hero and map positions into destinations for the unit's mover, and answers the trees'
 * questions about range and weapon readiness. An update checks its component first, then the
 * battle or hero it depends on, and gives the mover a single order. ChayQuanhVongTron is the one
 * task here that carries a timer and a chosen point from tick to tick.
 */
#include "Battle/BehaviorTasks/MoveTasks.h"

#include <cmath>

#include "Battle/BattleMath.h"
#include "Battle/BossAI.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/VukhiCls.h"
#include "Engine/Rng.h"

using battle_task::Missing;
using engine::TaskStatus;

// Distance() is virtual, so ChayToiNguoiChoiKeepDistance reuses this whole update with its own
// field. A unit closer than the distance is sent outward, since the goal lies on the circle around
// the hero.
TaskStatus ChayToiNguoiChoi::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  return battle_task::HeadFor(*mover, battle_task::NearHero(*hero, mover->transform().position(), Distance()));
}

TaskStatus ChayRandomPos::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  const QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return TaskStatus::Failure;
  // Keeps a walk under way from being redirected on every tick; this comes before the night test,
  // so a chase also waits until the current path is gone.
  if (mover->HasPath()) return TaskStatus::Success;
  const glm::vec3 self = mover->transform().position();
  if (manager->GetDayTimeLeft() <= 0 && chasePlayerAtNight.Get()) {
    const DonViChienDau* hero = manager->GetHero();
    if (!hero) return TaskStatus::Failure;
    return battle_task::HeadFor(*mover, battle_task::NearHero(*hero, self, stopDistance.Get()));
  }
  SimpleMoveSystem* system = SimpleMoveSystem::instance();
  if (!system) return TaskStatus::Failure;
  // This point stands only when randomQuanhSelf is off; otherwise the draw around the unit
  // replaces it.
  glm::vec2 p = system->RandomPointInRegion(true);
  if (randomQuanhSelf.Get()) {
    const float distance = random().Range(minDistance.Get(), maxDistance.Get());
    p = system->RandomPointNear(true, glm::vec2(self.x, self.y), distance);  // (0, 0) when nothing fits
  }
  // The goal has z 0 and HeadFor compares z as well, so a unit at another height never counts as
  // already there.
  return battle_task::HeadFor(*mover, glm::vec3(p, 0.f));
}

// Draws the first point so that curPos is valid before the first interval has run out.
void ChayQuanhVongTron::OnLoad() {
  intervalTime = 0;
  curPos = RandomPos();
}

// Redraws while the point falls on the unit itself. With radius 0 and the centre on the unit all
// kMaxDraws draws coincide, and the bound ends the loop. The draw is from a ball, so z varies too.
glm::vec3 ChayQuanhVongTron::RandomPos() {
  const engine::Transform* own = transform();
  const glm::vec3 self = own ? own->position() : glm::vec3(0.f);
  glm::vec3 p = self;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    p = center.Get() + random().InsideUnitSphere() * radius.Get();
    if (battle_task::Differs(p, self)) break;
  }
  return p;
}

TaskStatus ChayQuanhVongTron::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  if (!battle_task::Hero()) return TaskStatus::Failure;
  intervalTime += ScaledDeltaTime();
  if (intervalTime > breakTime.Get()) {
    // Subtracting keeps the overshoot: with breakTime 2 and 2.1 s counted, 0.1 s goes into the
    // next interval. At most one interval is taken off per tick, so after a long tick the
    // following ones may draw again at once.
    intervalTime -= breakTime.Get();
    curPos = RandomPos();
  }
  mover->SetDestination(curPos);
  return TaskStatus::Success;
}

// curPos is kept, so the unit heads for the old point until a full interval has passed again.
void ChayQuanhVongTron::OnReset() {
  UnitComponentTask::OnReset();
  intervalTime = 0;
}

TaskStatus BotTiepTucMove::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  mover->Resume();
  return TaskStatus::Success;
}

TaskStatus BotDungLai::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  mover->Stop();
  return TaskStatus::Success;
}

TaskStatus BotResetPath::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  mover->StopHere();
  return TaskStatus::Success;
}

TaskStatus QuayMatVeMain::OnUpdate() {
  BossAI* boss = component();
  if (!boss) return battle_task::Warn(*this, Missing::Component);
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  const glm::vec3 h = battle_task::PositionOf(*hero);
  boss->FaceTowards(glm::vec2(h.x, h.y));
  return TaskStatus::Success;
}

// With the hero at (10, 0), the unit at (4, 0) and OffsetDis 2, MainPos becomes (8, 0); an offset
// of -2 gives (12, 0), beyond the hero. Without a transform of its own the direction is zero and
// the hero's position is written unchanged.
TaskStatus GetPlayerPos::OnUpdate() {
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  glm::vec3 p = battle_task::PositionOf(*hero);
  const float offset = OffsetDis.Get();
  if (!battle::Approximately(offset, 0.f)) {
    const engine::Transform* own = transform();
    const glm::vec2 d = battle_task::PlanarDirection(p, own ? own->position() : p);
    p.x += d.x * offset;
    p.y += d.y * offset;
  }
  MainPos.Set(p);
  return TaskStatus::Success;
}

// Compares squares, so with range 3 a hero exactly 3 away gives 9 < 9 and is outside, and range 0
// never holds. A missing object or hero counts as out of range.
bool IsNguoiChoiTrongVung::Check() {
  const engine::GameObject* object = component();
  if (!object) {
    battle_task::Warn(*this, Missing::Object);
    return false;
  }
  const DonViChienDau* hero = battle_task::Hero();
  if (!hero) return false;
  const glm::vec3 a = object->transform().position(), h = battle_task::PositionOf(*hero);
  const float dx = a.x - h.x, dy = a.y - h.y;
  const float r = range.Get();
  return dx * dx + dy * dy < r * r;
}

// A missing weapon reads as not ready, but unlike a running cooldown it also leaves a warning.
bool IsVuKhiSanSang::Check() {
  const VukhiCls* weapon = component();
  if (!weapon) {
    battle_task::Warn(*this, Missing::Weapon);
    return false;
  }
  return weapon->IsReady();
}
