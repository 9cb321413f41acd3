/*
 * Takes one attack record from activation to the units it hurts. Physics contacts pass the active
 * and alive checks in Contact and end in the virtual OnHit, while the strike helpers address a
 * copy of the stored record to one unit and hand it to the battle manager. The isActive flag ties
 * it together: Activate sets it, and EndActivation clears it once and tells the weapon. Kinds that
 * leave the battle call ReturnToPool after that. A null manager, pool or weapon is tolerated
 * throughout, and the step that needed it is then skipped or replaced.
 */
#include "Battle/SatThuong/SatThuongCls.h"

#include <algorithm>
#include <span>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattlePool.h"
#include "Battle/BattleTypes.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SoundFXController.h"
#include "Battle/VukhiCls.h"
#include "Engine/Physics2D/Physics2D.h"

namespace {

// Starting room, not a limit: the list still grows when a 129th unit is marked.
constexpr std::size_t kHitListRoom = 128;

// Team in the high 32 bits, id in the low ones: team 1, id 5 gives 4294967296 + 5 = 4294967301.
// The id passes through uint32_t because a negative one would otherwise sign-extend over the team
// bits.
int64_t KeyOf(const DonViChienDau& unit) {
  return (static_cast<int64_t>(unit.TeamID) << 32) | static_cast<uint32_t>(unit.UnitID);
}

// The colliders of the area queries, lent to one query at a time.
std::vector<engine::Collider2D*>& QueryScratch(std::size_t size) {
  static std::vector<engine::Collider2D*> scratch;
  // The buffer never shrinks, so it may be longer than asked for; a caller bounds its span by its
  // own size, not by scratch.size().
  if (scratch.size() < size) scratch.resize(size);
  return scratch;
}

}  // namespace

// Leaves the hit-once list alone. A kind that uses the list has to call ClearHits itself, or a
// reused dealer would still skip the units of its previous activation.
void SatThuongCls::Activate(const SatThuongDT& record) {
  damageData = record;
  isActive = true;
}

bool SatThuongCls::EndActivation() {
  if (!isActive) return false;
  // Cleared before the weapon is told, so that a Deactivate called from inside OnDealerDeactivated
  // finds the dealer inactive and stops.
  isActive = false;
  if (VukhiCls* weapon = onDeactiveDan.get()) weapon->OnDealerDeactivated();
  return true;
}

void SatThuongCls::Deactivate() { EndActivation(); }

void SatThuongCls::ReturnToPool() {
  if (BattlePool* pool = QuanlyManchoi::GetPool()) {
    pool->Unspawn(&gameObject());
  } else {
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
  }
}

// Does not go through EndActivation: the dealer may not be active yet, and EndActivation would
// then return without telling the weapon.
void SatThuongCls::EndWithoutTarget() {
  isActive = false;
  if (VukhiCls* weapon = onDeactiveDan.get()) weapon->OnDealerDeactivated();
  ReturnToPool();
}

// On null the object has already gone back to the pool or been destroyed, so the caller must
// return at once and set up nothing more.
DonViChienDau* SatThuongCls::TargetOrEnd(const SatThuongDT& record) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* target = manager ? manager->GetUnit(record.UnitID, record.TeamID) : nullptr;
  if (!target) EndWithoutTarget();
  return target;
}

engine::GameObject* SatThuongCls::SpawnEffect(const engine::TemplatePtr& effect, float seconds, glm::vec3 at, float scale,
                                              engine::GameObject* parent) {
  BattlePool* pool = effect ? QuanlyManchoi::GetPool() : nullptr;
  engine::GameObject* object = pool ? pool->SpawnAutoUnSpawn(effect.get(), seconds, false, parent) : nullptr;
  if (!object) return nullptr;
  object->transform().SetPosition(at);
  object->transform().localScale = glm::vec3(scale);
  return object;
}

engine::GameObject* SatThuongCls::Release(const engine::TemplatePtr& tmpl, glm::vec3 at, glm::quat rotation,
                                          const SatThuongDT& record) {
  BattlePool* pool = tmpl ? QuanlyManchoi::GetPool() : nullptr;
  engine::GameObject* object = pool ? pool->Spawn(tmpl.get(), at, rotation, nullptr) : nullptr;
  if (!object) return nullptr;
  if (auto* dealer = object->GetComponent<SatThuongCls>()) {
    // Owner and weapon link are settled before Activate, because a kind may read them there: the
    // plain bullet works out its reach from the owner's bonus.
    dealer->SetOwner(GetOwner());
    dealer->onDeactiveDan.reset();  // the carrier has told its weapon already
    dealer->Activate(record);
  }
  return object;
}

void SatThuongCls::OnHit(DonViChienDau& /*unit*/) { PlayImpactSound(); }

void SatThuongCls::PlayImpactSound() {
  if (!sfxImpact) return;
  if (SoundFXController* sounds = SoundFXController::instance()) sounds->PlaySFX(sfxImpact, sfxImpactCD, sfxImpactVol);
}

DonViChienDau* SatThuongCls::GetOwner() const { return owner_.get(); }

void SatThuongCls::SetOwner(DonViChienDau* owner) { owner_ = owner; }

void SatThuongCls::Update() { Tick(static_cast<float>(QuanlyManchoi::FrameTime())); }

void SatThuongCls::OnContactEnter(engine::Collider2D&, engine::Collider2D& other) { Contact(other); }

void SatThuongCls::OnContactStay(engine::Collider2D&, engine::Collider2D& other) { Contact(other); }

// Entering and staying both arrive here and no hit-once rule is applied, so a kind that wants one
// checks WasHit in its own OnHit.
void SatThuongCls::Contact(engine::Collider2D& other) {
  if (!isActive) return;
  DonViChienDau* unit = DonViChienDau::Of(other);
  if (unit && unit->IsAlive()) OnHit(*unit);
}

// ---- Shared rules ---------------------------------------------------------------------------

void SatThuongCls::StandardHit(DonViChienDau& unit, bool impactSound) {
  // The stored record stays unaddressed, so one dealer can hit several units in turn and still
  // pass the record on through Release.
  SatThuongDT hit = damageData;
  hit.UnitID = unit.UnitID;
  hit.TeamID = unit.TeamID;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(hit, &unit);
  if (impactSound) PlayImpactSound();
}

void SatThuongCls::StrikeWith(DonViChienDau& unit, int64_t atk) {
  SatThuongDT hit = damageData;
  hit.UnitID = unit.UnitID;
  hit.TeamID = unit.TeamID;
  hit.ATK = atk;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(hit, &unit);
}

float SatThuongCls::ReachWithOwnerBonus(float base) const {
  float reach = base;
  const DonViChienDau* owner = owner_.get();
  if (!owner) return reach;
  const int64_t bonus = owner->GetRangeBonus();
  // The bonus counts in thousandths of a percent of the base: 20000 on a base of 10 gives 20000 /
  // 1000 * 10 / 100 = 2, so the reach is 12.
  if (bonus > 0) reach = reach + static_cast<float>(bonus) / 1000.f * base / 100.f;
  // A fixed range above zero replaces the sum, bonus included; without an owner neither rule is
  // reached and the base stands.
  if (const auto* effects = owner->gameObject().GetComponent<HieuUngNhanVat>())
    if (const float fixed = effects->GetFixedRange(); fixed > 0) reach = fixed;
  return reach;
}

glm::vec2 SatThuongCls::AimPoint(const DonViChienDau& unit) { return unit.Position() + glm::vec2(0.f, 0.7f); }

// Any team other than the player's, a negative one included, gets the mask for the hero's side.
engine::LayerMask SatThuongCls::HitMaskOf(int srcTeam) {
  return srcTeam == battle::kPlayerTeam ? LayersMan::EnemyHitLayerMask() : LayersMan::PlayerHitLayerMask();
}

void SatThuongCls::UnitsInCircle(glm::vec2 center, float radius, engine::LayerMask mask, int capacity,
                                 std::vector<DonViChienDau*>& out) {
  out.clear();
  // A negative capacity would become a huge size in the casts below.
  if (capacity <= 0) return;
  std::vector<engine::Collider2D*>& scratch = QueryScratch(static_cast<std::size_t>(capacity));
  const int n = engine::Physics2D::OverlapCircle(
      center, radius, mask, std::span<engine::Collider2D*>(scratch.data(), static_cast<std::size_t>(capacity)));
  const std::span<engine::Collider2D* const> found(scratch.data(), static_cast<std::size_t>(n));
  // The hit boxes' objects, their component lists and their units lie all
  // over the heap, one found through the other: each step asks for the
  // memory of every collider found before the next step reads it, so that
  // the misses of all the units come together instead of one after another.
  for (const engine::Collider2D* c : found) __builtin_prefetch(&c->gameObject().components());
  for (const engine::Collider2D* c : found)
    if (const auto& list = c->gameObject().components(); !list.empty()) __builtin_prefetch(list.data());
  // front() on an empty list is undefined, hence the check in this pass as well.
  for (const engine::Collider2D* c : found)
    if (const auto& list = c->gameObject().components(); !list.empty()) __builtin_prefetch(list.front().get());
  // The capacity limits colliders, not units: those without a living unit are dropped only here,
  // so the result can be shorter than the capacity. Nothing removes duplicates, so a unit found
  // through two colliders is listed twice.
  for (const engine::Collider2D* c : found) {
    if (DonViChienDau* unit = DonViChienDau::Of(*c); unit && unit->IsAlive()) {
      unit->PrefetchForHit();
      out.push_back(unit);
    }
  }
  for (const DonViChienDau* unit : out) unit->PrefetchListeners();
}

bool SatThuongCls::WasHit(const DonViChienDau& unit) const {
  return std::find(hitOnce_.begin(), hitOnce_.end(), KeyOf(unit)) != hitOnce_.end();
}

void SatThuongCls::ClearHits() {
  hitOnce_.clear();
  // Room for a sword's thrust through the thickest crowd, so that a pooled
  // dealer's list is made when the dealer is, not in the middle of a battle.
  if (hitOnce_.capacity() == 0) hitOnce_.reserve(kHitListRoom);
}

// Each key is stored once, so marking a unit again changes nothing. The reserve serves a kind that
// marks before any ClearHits.
void SatThuongCls::MarkHit(const DonViChienDau& unit) {
  if (WasHit(unit)) return;
  if (hitOnce_.capacity() == 0) hitOnce_.reserve(kHitListRoom);
  hitOnce_.push_back(KeyOf(unit));
}
