/*
 * Starts dashes and jumps on a unit's SimpleMove and sets two kinds of unit state, knockback
 * immunity and the boss's look. Each update takes the component resolved earlier, warns and fails
 * without it, then issues one command to it. BotDash2 alone keeps a flag between ticks, since it
 * has to tell the tick that starts the dash from those that watch it. Dashes and jumps are also
 * published to the battle's record.
 */
#include "Battle/BehaviorTasks/DashTasks.h"

#include <cmath>

#include "Battle/BossAI.h"
#include "Battle/DonViChienDau.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/UnitVisual.h"

using battle_task::Missing;
using battle_task::TreeAction;
using engine::TaskStatus;

// PlayerPos gives only the direction; the length is always dashLength. From (0, 0) toward (3, 4)
// with length 10 the end point is (6, 8), 5 past PlayerPos. If PlayerPos is where the unit stands,
// the end point is the unit's own position.
void BotDash::StartDash(SimpleMove& mover) {
  const glm::vec3 self = transform() ? transform()->position() : mover.transform().position();
  const glm::vec2 d = battle_task::PlanarDirection(self, PlayerPos.Get());
  const float length = dashLength.Get();
  const glm::vec3 point(self.x + d.x * length, self.y + d.y * length, self.z);
  mover.Dash(point, length, dashSpeed.Get());
  battle_task::Publish(*this, TreeAction::Dash, point);
}

TaskStatus BotDash::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  StartDash(*mover);
  return TaskStatus::Success;
}

// OnStart below replaces the base version that would resolve the mover, so this is where it is
// found.
void BotDash2::OnLoad() { Resolve(); }

void BotDash2::OnStart() { isDashed = false; }

TaskStatus BotDash2::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  // The starting tick returns Running at once, so the end, border and hero tests begin with the
  // next update.
  if (!isDashed) {
    StartDash(*mover);
    isDashed = true;
    return TaskStatus::Running;
  }
  if (!mover->IsDashing()) return TaskStatus::Success;
  const glm::vec3 self = mover->transform().position();
  const SimpleMoveSystem* system = SimpleMoveSystem::instance();
  if (endIfHitBorder && system && system->IsAtMapEdge(glm::vec2(self.x, self.y), bodyRadius)) {
    mover->EndDash();
    return TaskStatus::Success;
  }
  if (failIfHitPlayer) {
    if (const DonViChienDau* hero = battle_task::Hero()) {
      const glm::vec3 d = battle_task::PositionOf(*hero) - self;
      // Strict and in all three axes, compared as squares: with bodyRadius 2, a hero offset by (1,
      // 1, 0) gives 2 < 4 and is hit, one exactly 2 away is not.
      if (d.x * d.x + d.y * d.y + d.z * d.z < bodyRadius * bodyRadius) {
        mover->EndDash();
        return TaskStatus::Failure;
      }
    }
  }
  return TaskStatus::Running;
}

void BotDash2::OnReset() {
  BotDash::OnReset();
  isDashed = false;
}

// The speed follows from the distance in the plane: 6 units in 0.5 s make 12 units a second.
TaskStatus BotDashToTarget::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  const float seconds = dashTime.Get();
  if (seconds <= 0) return TaskStatus::Failure;  // no speed covers a distance in no time
  const glm::vec3 self = mover->transform().position(), to = PlayerPos.Get();
  const float dx = to.x - self.x, dy = to.y - self.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  mover->Dash(to, distance, distance / seconds);
  battle_task::Publish(*this, TreeAction::Dash, to);
  return TaskStatus::Success;
}

TaskStatus BotJump::OnUpdate() {
  SimpleMove* mover = component();
  if (!mover) return battle_task::Warn(*this, Missing::Component);
  DonViChienDau* hero = battle_task::Hero();
  if (!hero) return TaskStatus::Failure;
  mover->JumpOnto(upTime.Get(), idleTime.Get(), downTime.Get(), &hero->gameObject());
  battle_task::Publish(*this, TreeAction::Jump, battle_task::PositionOf(*hero));
  return TaskStatus::Success;
}

// The flag stays on the unit after the task has finished; a later task with IsKhang false takes it
// off again.
TaskStatus BotKhangKnockback::OnUpdate() {
  DonViChienDau* unit = component();
  if (!unit) return battle_task::Warn(*this, Missing::Component);
  unit->KnockbackImmune = IsKhang.Get();
  return TaskStatus::Success;
}

// The visual is reached through the object's BossAI, so an object without one ends in the same
// Missing::Visual warning as a boss without a visual.
UnitVisual* BotSetVisualState::Fetch(engine::GameObject& object) {
  const BossAI* boss = object.GetComponent<BossAI>();
  return boss ? boss->GetVisual() : nullptr;
}

TaskStatus BotSetVisualState::OnUpdate() {
  UnitVisual* look = component();
  if (!look) return battle_task::Warn(*this, Missing::Visual);
  // Any value other than 1 means Normal. The leading :: is needed because the field VisualState
  // hides the enum of that name.
  look->SetVisualState(VisualState.Get() == 1 ? ::VisualState::PrepareSkill : ::VisualState::Normal);
  return TaskStatus::Success;
}
