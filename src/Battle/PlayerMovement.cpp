#include "Battle/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Time.h"

void PlayerMovement::OnMove(glm::vec2 value) {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance(); manager && manager->State() == BattleState::Started)
    manager->BeginFirstAct();
  MoveInput = value;
}

void PlayerMovement::Move(float dt) {
  const DonViChienDau* unit = gameObject().GetComponent<DonViChienDau>();
  if (!unit || !unit->IsAlive() || IsDashing) return;
  const float length = glm::length(MoveInput);
  if (length <= 1e-5f) return;
  const glm::vec2 d = MoveInput / length;
  const glm::vec3 p = transform().position();
  transform().SetPosition(glm::vec3(p.x + d.x * moveSpeed * dt, p.y + d.y * moveSpeed * dt, 0.f));
}

void PlayerMovement::Update() {
  if (MoveInput != glm::vec2(0.f)) Move(static_cast<float>(engine::Time::deltaTime()));
}
