/*
 * The common life of a pet: Setup ties it to an owner and a configuration and leaves it hidden,
 * Appear places and shows it, Step counts the shown time and hides it again. The cooldown is
 * derived from the configuration and the owner's modifiers and recomputed whenever the owner's
 * stats change. Position, animation and random helpers for the derived pets tolerate a missing
 * battle manager, animator or visual.
 */
#include "Battle/Pets/PetCls.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rng.h"
#include "ShareClientServer/ConfigManager.h"

DonViChienDau* PetCls::GetOwner() const { return owner_.get(); }

float PetCls::BattleTime() {
  const QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? static_cast<float>(manager->dayElapsed()) : 0.f;
}

engine::Rng* PetCls::Random() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? &manager->Random().Stream(BattleRandom::kPets) : nullptr;
}

// Takes a random direction in space and drops its z, so the result is at most 1 long and often
// shorter: (0.6, 0, 0.8) gives (0.6, 0). Points too near the centre are drawn again, as dividing
// by their length would be unstable.
glm::vec2 PetCls::OnUnitSphereXY(engine::Rng& rng) {
  for (;;) {
    const glm::vec3 p = rng.InsideUnitSphere();
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 1e-4f) return {p.x / length, p.y / length};
  }
}

float PetCls::Stat(StatKind stat) const { return config ? config->GetStatValue(stat, level) : 0.f; }

glm::vec2 PetCls::Position() const {
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

// Keeps the pet's z, so moving it doesn't change its depth.
void PetCls::SetPosition(glm::vec2 p) { transform().SetPosition(glm::vec3(p, transform().position().z)); }

void PetCls::Awake() {
  appearTrigger = engine::Animator::StringToHash(kAppearTrigger);
  attackTrigger = engine::Animator::StringToHash(kAttackTrigger);
  runFlag = engine::Animator::StringToHash(kRunFlag);
}

// Step also runs while the pet is hidden; derived classes have to check isShown themselves where
// it matters.
void PetCls::Update() { Step(static_cast<float>(QuanlyManchoi::FrameTime())); }

void PetCls::OnDestroy() {
  // The listener captures this pet, so it must be taken off before the pet is gone.
  if (DonViChienDau* owner = owner_.get(); owner && statsListener_) owner->OnStatsChanged.Remove(statsListener_);
  statsListener_ = 0;
}

void PetCls::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  config = std::move(petConfig);
  level = petLevel;
  gameObject().SetName(name);
  // Has to happen before owner_ is replaced: a second Setup would otherwise leave a listener
  // behind on the former owner.
  if (DonViChienDau* old = owner_.get(); old && statsListener_) old->OnStatsChanged.Remove(statsListener_);
  owner_ = owner;
  statsListener_ = owner ? owner->OnStatsChanged.Add([this] { OnOwnerStatsChanged(); }) : 0;
  RecomputeCooldown();
  // Needs the cooldown just computed. With a cooldown of 8 s, -8 means that a full cooldown has
  // already passed at battle time 0; with 0 the first one still has to run.
  lastAppearTime_ = startAtBegining ? -cooldown_ : 0.f;
  Hide();
  if (const QuanlyManchoi* manager = QuanlyManchoi::instance())
    if (const VuskWaveSpawner* spawner = manager->spawner.get()) spawnBounds = spawner->spawnBounds;
}

void PetCls::OnOwnerStatsChanged() { RecomputeCooldown(); }

void PetCls::RecomputeCooldown() {
  float c = Stat(StatKind::COOLDOWN);
  if (const DonViChienDau* owner = owner_.get()) {
    const int64_t cap = ConfigManager::GetStatCap(StatKind::GIAM_PET_CD);
    // A negative cap is none: no shortening at all.
    const float r = static_cast<float>(std::min(owner->SumModifiers(StatKind::GIAM_PET_CD), cap)) / 1000.f;
    // The modifier sum is in thousandths of a percent: 20000 gives r = 20, and a cooldown of 10 s
    // becomes 8 s. With a cap of 15000 it would be 8.5 s. At 100 % or more the result is no longer
    // positive and kMinCooldown takes over.
    if (c > 0 && r > 0) c = c - c * r / 100;
  }
  // A missing value would make the pet appear every frame.
  cooldown_ = c > 0 ? c : kMinCooldown;
}

void PetCls::Appear() {
  if (TargetMode == PetTargetMode::ClosestEnemy) {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    const DonViChienDau* owner = owner_.get();
    const DonViChienDau* target =
        manager && owner ? manager->FindNearestEnemy(owner->Position(), spawnRange) : nullptr;
    if (target)
      SetPosition(target->Position());
    else
      PlaceNearOwner();
  } else {
    PlaceNearOwner();
  }
  shownTime = 0;
  isShown = true;
  // The cooldown counts from the appearance, not from the hiding, so the shown time is part of it.
  lastAppearTime_ = BattleTime();
  ShowVisual(true);
  FireTrigger(appearTrigger);
  Publish(BattleEventKind::PetAppeared, Position());
}

void PetCls::Step(float dt) {
  if (!isShown) return;
  shownTime += dt;
  if (shownTime > lifeTime) Hide();
}

void PetCls::Hide() {
  // Remembered so that hiding an already hidden pet, as in the first Setup, publishes no event.
  const bool was = isShown;
  isShown = false;
  ShowVisual(false);
  if (was) Publish(BattleEventKind::PetHidden, Position());
}

void PetCls::PlaceNearOwner() {
  // The drawn distance lies between 1 and spawnRange, but the shortened direction can bring the
  // pet nearer than 1. Without an owner it stays where it is.
  if (const DonViChienDau* owner = owner_.get()) SetPosition(RandomPointAround(false, owner->Position(), 1, spawnRange));
}

glm::vec2 PetCls::RandomPointAround(bool clamp, glm::vec2 centre, float minimum, float maximum) {
  engine::Rng* rng = Random();
  if (!rng) return centre;
  const glm::vec2 d = OnUnitSphereXY(*rng);
  const float s = rng->Range(minimum, maximum);
  glm::vec2 p(centre.x + d.x * s, centre.y + d.y * s);
  if (clamp) {
    const glm::vec3& c = spawnBounds.center;
    const glm::vec3& e = spawnBounds.extents;
    // With centre 0 and extents 10 an x of 12 becomes 10.
    p.x = std::clamp(p.x, c.x - e.x, c.x + e.x);
    p.y = std::clamp(p.y, c.y - e.y, c.y + e.y);
  }
  return p;
}

void PetCls::FireTrigger(int id) {
  if (engine::Animator* a = animator.get()) a->SetTrigger(id);
}

void PetCls::SetFlag(int id, bool value) {
  if (engine::Animator* a = animator.get()) a->SetBool(id, value);
}

void PetCls::ShowVisual(bool shown) {
  if (engine::GameObject* visual = visualObj.get()) visual->SetActive(shown);
}

void PetCls::FaceX(float x) {
  if (engine::GameObject* visual = visualObj.get()) {
    glm::vec3 scale = visual->transform().localScale;
    // Only the sign changes, so a visual scaled to 1.5 keeps its size and repeated calls don't
    // flip it back.
    scale.x = x < 0 ? -std::abs(scale.x) : std::abs(scale.x);
    visual->transform().localScale = scale;
  }
}

void PetCls::FaceRandomly() {
  engine::Rng* rng = Random();
  // An even chance for either side; without a random source it is always the positive one.
  FaceX(rng && rng->Below(2) == 0 ? -1.f : 1.f);
}

// The event carries the pet's kind as a number and its listIndex, which tells apart pets of one
// kind.
void PetCls::Publish(BattleEventKind kind, glm::vec2 at) const {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    manager->Events().Publish(kind, 0, 0, static_cast<int64_t>(Kind()), listIndex, at.x, at.y);
}
