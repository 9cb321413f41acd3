/*
 * Makes the hero's skill from the hero's name and relays battle events to it. Awake finds the
 * hero's components, subscribes to the unit and the battle manager, and builds the skill with its
 * owner and holder set; Start then initialises it, Update passes it the frame's time, and
 * OnDestroy undoes the subscriptions. Events reach the skills through ForEach, while the button's
 * calls go by index through GetSkill, which answers null for an index without a skill.
 */
#include "Battle/HeroSkills/TuyetKyNhanVat.h"

#include <string>

#include "Battle/DonViChienDau.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/HeroSkills/VuskBongSkill.h"
#include "Battle/HeroSkills/VuskLonSkill.h"
#include "Battle/HeroSkills/VuskStatSkills.h"
#include "Battle/HeroSkills/VuskVampireSkill.h"
#include "Battle/QuanlyManchoi.h"

namespace {

// Sets kind and owner before handing the skill out as the base type, so its Init can already reach
// the owner.
template <class Skill>
std::unique_ptr<TuyetKy> Make(TuyetKyKind kind, DonViChienDau* owner) {
  auto skill = std::make_unique<Skill>();
  skill->SetKind(kind);
  skill->SetOwner(owner);
  return skill;
}

}  // namespace

std::unique_ptr<TuyetKy> TuyetKyNhanVat::MakeSkill(std::string_view heroName, DonViChienDau* owner) {
  if (heroName == VuskBongSkill::kHeroName) return Make<VuskBongSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskCanSkill::kHeroName) return Make<VuskCanSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskDienSkill::kHeroName) return Make<VuskDienSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskHenSkill::kHeroName) return Make<VuskHenSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskLonSkill::kHeroName) return Make<VuskLonSkill>(TuyetKyKind::ChuDong, owner);
  if (heroName == VuskThuSkill::kHeroName) return Make<VuskThuSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskTrainerSkill::kHeroName) return Make<VuskTrainerSkill>(TuyetKyKind::BiDong, owner);
  if (heroName == VuskVampireSkill::kHeroName) {
    auto skill = Make<VuskVampireSkill>(TuyetKyKind::BiDong, owner);
    // The cast holds because Make has just built this very type; it is needed as Make returns the
    // base pointer.
    static_cast<VuskVampireSkill&>(*skill).regenTimer = 1;
    return skill;
  }
  // An unlisted name gives no skill, and Awake then adds nothing to the list.
  return nullptr;
}

void TuyetKyNhanVat::Awake() {
  if (!hero) hero = gameObject().GetComponent<DonViNguoiChoi>();
  if (!heroUnit) heroUnit = gameObject().GetComponent<DonViChienDau>();
  if (DonViChienDau* unit = heroUnit.get()) {
    // The callbacks capture this, so their ids are kept for OnDestroy to remove them before the
    // holder goes away.
    damagedListener_ = unit->OnDamaged.Add([this](int64_t amount) { OnDamaged(amount); });
    evadeListener_ = unit->OnEvade.Add([this](DonViChienDau* attacker) { OnEvade(attacker); });
  }
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) {
    // Kept so that OnDestroy unsubscribes from the manager that was subscribed to, and not from
    // whichever instance is current by then.
    manager_ = manager;
    dayListener_ = manager->AddDayStartListener([this] { OnDayStart(); });
    nightListener_ = manager->AddNightStartListener([this] { OnNightStart(); });
  }
  const DonViNguoiChoi* player = hero.get();
  if (std::unique_ptr<TuyetKy> skill = MakeSkill(player ? std::string_view(player->heroName) : std::string_view(),
                                                 heroUnit.get())) {
    // A skill runs its coroutines on this holder; VuskBongSkill's answer to an evade does nothing
    // without one.
    skill->SetHolder(this);
    skills.push_back(std::move(skill));
  }
}

void TuyetKyNhanVat::Start() {
  for (const auto& skill : skills)
    if (skill) skill->Init();
}

void TuyetKyNhanVat::Update() {
  const auto dt = static_cast<float>(QuanlyManchoi::FrameTime());
  for (const auto& skill : skills)
    if (skill) skill->Tick(dt);
}

void TuyetKyNhanVat::OnDestroy() {
  // The manager or the unit may be gone first at teardown, so each is unsubscribed from only while
  // its weak reference still resolves.
  if (QuanlyManchoi* manager = manager_.get()) {
    manager->RemoveDayStartListener(dayListener_);
    manager->RemoveNightStartListener(nightListener_);
  }
  if (DonViChienDau* unit = heroUnit.get()) {
    unit->OnDamaged.Remove(damagedListener_);
    unit->OnEvade.Remove(evadeListener_);
  }
  damagedListener_ = evadeListener_ = dayListener_ = nightListener_ = 0;
}

// ---- Forwarders ---------------------------------------------------------------------------

template <class F>
void TuyetKyNhanVat::ForEach(F&& f) {
  // Counts down and tests the index again before each call, so a hook that shortens the list can't
  // lead to a read past its end.
  for (std::size_t i = skills.size(); i-- > 0;)
    if (TuyetKy* skill = i < skills.size() ? skills[i].get() : nullptr) f(*skill);
}

void TuyetKyNhanVat::OnNightStart() {
  ForEach([](TuyetKy& s) { s.OnNightStart(); });
}

void TuyetKyNhanVat::OnDayStart() {
  ForEach([](TuyetKy& s) { s.OnDayStart(); });
}

void TuyetKyNhanVat::OnEvade(DonViChienDau* attacker) {
  ForEach([attacker](TuyetKy& s) { s.OnEvade(attacker); });
}

void TuyetKyNhanVat::OnDamaged(int64_t amount) {
  if (amount <= 0) return;
  ForEach([amount](TuyetKy& s) { s.OnDamaged(amount); });
}

void TuyetKyNhanVat::OnBeforeWeaponFire(DonViChienDau* target) {
  ForEach([target](TuyetKy& s) { s.OnBeforeWeaponFire(target); });
}

void TuyetKyNhanVat::OnEnemyKilled(DonViChienDau& unit) {
  ForEach([&unit](TuyetKy& s) { s.OnEnemyKilled(unit); });
}

void TuyetKyNhanVat::OnOwnerDied() {
  ForEach([](TuyetKy& s) { s.OnOwnerDied(); });
}

void TuyetKyNhanVat::OnRevive() {
  ForEach([](TuyetKy& s) { s.OnRevive(); });
}

// ---- Queries ------------------------------------------------------------------------------

TuyetKy* TuyetKyNhanVat::GetSkill(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= skills.size()) return nullptr;
  return skills[static_cast<std::size_t>(index)].get();
}

void TuyetKyNhanVat::ActivateSkill(int index) {
  if (TuyetKy* skill = GetSkill(index)) skill->Activate();
}

float TuyetKyNhanVat::GetCooldownLeft(int index) const {
  // No skill reads as 0, the same as a cooldown that has run out; a caller that must tell the two
  // apart needs GetSkill.
  const TuyetKy* skill = GetSkill(index);
  return skill ? skill->GetCooldownLeft() : 0.f;
}

float TuyetKyNhanVat::GetCooldown(int index) const {
  const TuyetKy* skill = GetSkill(index);
  return skill ? skill->GetCooldown() : 0.f;
}

int TuyetKyNhanVat::GetCharges(int index) const {
  const TuyetKy* skill = GetSkill(index);
  return skill ? skill->GetCharges() : 0;
}

bool TuyetKyNhanVat::HasActiveSkill() const {
  for (const auto& skill : skills)
    if (skill && skill->GetKind() == TuyetKyKind::ChuDong) return true;
  return false;
}
