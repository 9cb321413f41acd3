/*
 * Keeps the latest move input and applies it every frame. The action's callback only stores the
 * value in MoveInput; Update then turns the visual, sets its running state, plays footsteps and
 * moves the body. A stored value stays in force until another input or ClearInput replaces it.
 * Enabling and disabling must stay paired, because the listener refers to this component.
 */
#include "Battle/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "Battle/BattleHooks.h"
#include "Battle/DonViChienDau.h"
#include "Battle/Joystick.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/UnitVisual.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

PlayerMovement::PlayerMovement() { actionMove.AddBinding(std::string(Joystick::kDefaultControlPath)); }

void PlayerMovement::OnEnable() {
  if (!unit_) unit_ = gameObject().GetComponent<DonViChienDau>();
  if (!visual) visual = gameObject().GetComponentInChildren<UnitVisual>(true);
  actionMove.Enable();
  performedId_ = actionMove.performed.AddListener([this](const engine::InputAction& a) { OnMove(a.ReadVec2()); });
  // The source survives disabling, so enabling again must not add a second one.
  if (!footSource_) PrepareFootsteps();
}

void PlayerMovement::OnDisable() {
  actionMove.performed.RemoveListener(performedId_);
  actionMove.Disable();
}

void PlayerMovement::PrepareFootsteps() {
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->loop = false;
  source->volume = kFootstepVolume;
  footSource_ = source;
  // Clips already assigned are kept; an empty slot 0 loads "sfx/footstep_1".
  for (int i = 0; i < kFootstepCount; ++i)
    if (!FootSoundClip[static_cast<std::size_t>(i)])
      FootSoundClip[static_cast<std::size_t>(i)] = engine::AudioClip::Load(std::string(kFootstepClip) + std::to_string(i + 1));
}

void PlayerMovement::OnMove(glm::vec2 value) {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance(); manager && manager->State() == BattleState::Started)
    manager->BeginFirstAct();
  MoveInput = value;
}

void PlayerMovement::Move(float dt) {
  const DonViChienDau* unit = unit_.get();
  engine::GameObject* moved = body ? body.get() : &gameObject();
  if (!unit || !unit->IsAlive() || !moved || IsDashing) return;
  const float length = glm::length(MoveInput);
  // Scales the input to length 1: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). The small
  // limit avoids dividing by zero.
  const glm::vec2 d = length <= 1e-5f ? glm::vec2(0.f) : MoveInput / length;
  const glm::vec3 from = moved->transform().position();
  glm::vec2 p(from.x + d.x * moveSpeed * dt, from.y + d.y * moveSpeed * dt);
  // Clamped after the whole step, so a long frame cannot carry the hero past the margin.
  if (const SimpleMoveSystem* system = SimpleMoveSystem::instance()) p = system->ClampToMap(p, kMapMargin);
  moved->transform().SetPosition(glm::vec3(p, 0.f));
}

void PlayerMovement::Footstep() {
  engine::AudioSource* source = footSource_.get();
  const auto& soundOn = BattleHooks::Get().soundEnabled;
  // A step waits for both the previous clip to end and the 0.3 s pause to pass; without a sound
  // setting there are no footsteps.
  if (!source || !soundOn || !soundOn() || source->isPlaying() || footCooldown_ > 0) return;
  // Presentation only: never the battle's own random streams.
  const auto pick = engine::Random::Presentation().Range(0, kFootstepCount);
  const engine::AudioClipRef& clip = FootSoundClip[static_cast<std::size_t>(pick)];
  if (!clip) return;
  source->clip = clip;
  source->Play();
  footCooldown_ = kFootstepSeconds;
}

void PlayerMovement::Update() {
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  if (footCooldown_ > 0) footCooldown_ -= dt;
  if (UnitVisual* v = visual.get()) {
    // Facing stays as it is while the stick points straight up or down.
    if (MoveInput.x > 0 && v->IsFlipped()) v->SetFlipped(false);
    else if (MoveInput.x < 0 && !v->IsFlipped()) v->SetFlipped(true);
  }
  // Compares the squared length, so 0.0001 stands for an input length of 0.01.
  const bool running = glm::dot(MoveInput, MoveInput) > 0.0001f;
  if (UnitVisual* v = visual.get()) v->SetRunning(running);
  if (running) Footstep();
  if (MoveInput != glm::vec2(0.f)) Move(dt);
}
