/*
 * Arms the hero: it keeps weapon damage in step with the stats of the DonViChienDau beside it,
 * turns held power-ups into effects and fires the weapons. Events of the combat unit drive the
 * first two: a stat change refreshes damage and move speed, a taken power-up rebuilds the effects
 * that depend on the placed weapons. Update does the rest each frame while the unit lives. The
 * methods share vukhi, indexed like wpSlots, so the list must be grown to the slots before a
 * weapon is stored. A weapon from a chest first runs a flight coroutine, which ends in the same
 * SpawnWeapon as direct placing.
 */
#include "Battle/DonViNguoiChoi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattleTemplates.h"
#include "Battle/DonViChienDau.h"
#include "Battle/HeroSkills/TuyetKyNhanVat.h"
#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/TargetFollower.h"
#include "Battle/VukhiCls.h"
#include "Engine/Log.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Templates/Templates.h"
#include "Engine/Time.h"
#include "Engine/Tween/Tween.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// Length of the name lists that RefreshBuildEffects passes along; it does not limit the counts,
// which cover the whole weapon list.
constexpr std::size_t kScratch = 6;

glm::vec2 PlanePosition(const engine::GameObject& object) {
  const glm::vec3 p = object.transform().position();
  return {p.x, p.y};
}

}  // namespace

DonViChienDau* DonViNguoiChoi::GetUnit() const { return playerUnit.get(); }

// Answers null for a negative slot, one past the list and an empty one alike, so HasWeapon needs
// no range check of its own.
VukhiCls* DonViNguoiChoi::WeaponAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(vukhi.size())) return nullptr;
  return vukhi[static_cast<std::size_t>(slot)].get();
}

// Each component is added only when the object has none. The skill holder is looked up by its base
// type HeroSkillHolder, so another kind of holder already on the object is kept.
void DonViNguoiChoi::Awake() {
  if (!gameObject().GetComponent<DonViNguoiChoiSlowSpell>()) gameObject().AddComponent<DonViNguoiChoiSlowSpell>();
  // The skill holder makes the hero's skill from heroName, set by now.
  if (!gameObject().GetComponent<HeroSkillHolder>()) gameObject().AddComponent<TuyetKyNhanVat>();
}

// Only ever grows the list: weapons already placed keep their index, and the new entries are
// empty.
void DonViNguoiChoi::GrowWeaponList() {
  if (vukhi.size() < wpSlots.size()) vukhi.resize(wpSlots.size());
}

void DonViNguoiChoi::Start() { GrowWeaponList(); }

void DonViNguoiChoi::OnEnable() {
  GrowWeaponList();
  if (!playerUnit) playerUnit = gameObject().GetComponent<DonViChienDau>();
  if (!playerMove) playerMove = gameObject().GetComponent<PlayerMovement>();
  if (!tuyetKy) tuyetKy = gameObject().GetComponent<HeroSkillHolder>();
  // Both callbacks capture this, so their ids are kept for OnDisable to remove them.
  if (DonViChienDau* unit = playerUnit.get()) {
    statsListener_ = unit->OnStatsChanged.Add([this] { RefreshWeapons(); });
    buffListener_ = unit->OnBuffAdded.Add([this](const BuffData& buff) { OnBuffTaken(buff); });
  }
}

void DonViNguoiChoi::OnDisable() {
  if (DonViChienDau* unit = playerUnit.get()) {
    unit->OnStatsChanged.Remove(statsListener_);
    unit->OnBuffAdded.Remove(buffListener_);
  }
  statsListener_ = buffListener_ = 0;
}

// ---- Stats ------------------------------------------------------------------------------

void DonViNguoiChoi::SetStats(std::span<const StatMod> modifiers) {
  DonViChienDau* unit = playerUnit.get();
  if (!unit) return;
  // SetBaseStats raises no event and leaves CurrentHP to its caller. Hence the order here: stats
  // first, then HP from the new maximum, then the weapons refreshed by hand, since the
  // OnStatsChanged listener is not called.
  unit->SetBaseStats(ConfigManager::GetUnitStat(heroName), modifiers);
  unit->CurrentHP = unit->MaxHP();
  RefreshWeapons();
}

void DonViNguoiChoi::RefreshWeapons() {
  for (const auto& weapon : vukhi)
    if (VukhiCls* w = weapon.get()) SetWeaponDamage(*w);
  // Runs even when no weapon is placed, because the move speed has to follow the stats too.
  if (DonViChienDau* unit = playerUnit.get()) unit->GetEffects().ApplySpeed();
}

void DonViNguoiChoi::SetWeaponDamage(VukhiCls& weapon) const {
  const DonViChienDau* unit = playerUnit.get();
  // Without a unit ATK counts as 0, and so does the damage. The cast below drops the fraction: a
  // scale of 1.5 with ATK 15 gives 22.5, stored as 22.
  const double product = static_cast<double>(weapon.GetScaleAtk()) * static_cast<double>(unit ? unit->CurrentStats().ATK : 0);
  // A negative, infinite or unrepresentable product gives no damage.
  const bool fits = std::isfinite(product) && product >= 0 && product < 9.2e18;
  // The limit of 9.2e18 lies just under the int64_t maximum of about 9.223e18; casting a double
  // outside that range is undefined behaviour in C++.
  weapon.SetDamage(fits ? static_cast<int64_t>(product) : 0);
}

// ---- Power-ups ---------------------------------------------------------------------------

void DonViNguoiChoi::OnBuffTaken(const BuffData& buff) {
  if (!QuanlyNguoichoi::instance()) return;
  switch (buff.Buff) {
    case BuffType::MELEE_BUILD:
    case BuffType::RANGE_BUILD:
    case BuffType::ELEMENT_BUILD:
    case BuffType::WEAPON_MASTER:
    case BuffType::ONE_WEAPON:
      RefreshBuildEffects();
      break;
    case BuffType::SLOW_SPELL: {
      const BuffStat row = ConfigManager::GetBuff(BuffType::SLOW_SPELL);
      // The values are assigned, not added, so taking the power-up again does not stack them.
      // DonViNguoiChoiSlowSpell reads both fields from here.
      SlowSpellPercent = static_cast<float>(row.Param(0));
      slowSpellValue2 = static_cast<float>(row.Param(1));
      break;
    }
    default:
      break;
  }
}

// Works from the current state alone: held power-ups and placed weapons are counted afresh on each
// call. That is why it can be called both after a power-up is taken and after a weapon is placed.
void DonViNguoiChoi::RefreshBuildEffects() {
  DonViChienDau* unit = playerUnit.get();
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (!unit || !player) return;
  HieuUngNhanVat& effects = unit->GetEffects();
  // Gives or withdraws one effect. A power-up that is not held, or has no matching weapon, removes
  // the effect; otherwise its strength is the count times the row's first parameter, so 3 matching
  // weapons and a parameter of 5000 give 15000.
  const auto give = [&](EffectType type, bool holds, int count, BuffType row) {
    if (!holds || count < 1) {
      effects.RemoveAllOfType(type);
      return;
    }
    EffectConfig config{type, kBuildEffectSeconds};
    config.Param1 = static_cast<float>(int64_t{count} * player->GetBuffStat(row).Param(0));
    effects.Apply(BattleEffect(config));
  };
  const auto holds = [&](BuffType type) { return unit->CountBuff(type) > 0; };
  const bool melee = holds(BuffType::MELEE_BUILD), range = holds(BuffType::RANGE_BUILD),
             element = holds(BuffType::ELEMENT_BUILD);
  give(EffectType::Eff_Buff_MeleeVK, melee, melee ? CountWeaponsWithTags(static_cast<int32_t>(WeaponTag::Melee)) : 0,
       BuffType::MELEE_BUILD);
  give(EffectType::Eff_Buff_RangeVK, range, range ? CountWeaponsWithTags(static_cast<int32_t>(WeaponTag::Ranger)) : 0,
       BuffType::RANGE_BUILD);
  give(EffectType::Eff_Buff_ElementVK, element,
       element ? CountWeaponsWithTags(static_cast<int32_t>(WeaponTag::Elemental)) : 0, BuffType::ELEMENT_BUILD);
  const bool master = holds(BuffType::WEAPON_MASTER), one = holds(BuffType::ONE_WEAPON);
  int kinds = 0, largest = 0;
  // The kinds are counted only when one of the two power-ups needs them; otherwise both counts
  // stay 0 and the calls below remove the effects. With weapons of kinds A, A, B, C the count of
  // kinds is 3 and the largest group 2.
  if (master || one) {
    std::array<std::string, kScratch> kindNames, sameKindNames;
    CountWeaponKinds(kinds, largest, kindNames, sameKindNames);
  }
  give(EffectType::Eff_Buff_UniqueVK, master, kinds, BuffType::WEAPON_MASTER);
  give(EffectType::Eff_Buff_SameVK, one, largest, BuffType::ONE_WEAPON);
}

// ---- Weapon queries ----------------------------------------------------------------------

int DonViNguoiChoi::CountWeaponsWithTags(int32_t tags) const {
  int n = 0;
  for (const auto& weapon : vukhi)
    if (const VukhiCls* w = weapon.get(); w && w->HasTags(tags)) ++n;
  return n;
}

int DonViNguoiChoi::ListWeaponsWithTags(int32_t tags, std::span<std::string> names) const {
  int filled = 0;
  // Only indexes present in both lists are visited, so a span shorter than the weapon list gets
  // just its first slots.
  const std::size_t n = std::min(names.size(), vukhi.size());
  for (std::size_t i = 0; i < n; ++i) {
    const VukhiCls* w = vukhi[i].get();
    if (w && w->HasTags(tags)) {
      names[i] = w->gameObject().name();
      ++filled;
    } else {
      // Clears what an earlier use of the caller's strings may have left in this slot.
      names[i].clear();
    }
  }
  return filled;
}

void DonViNguoiChoi::CountWeaponKinds(int& kinds, int& largest, std::span<std::string> kindNames,
                                      std::span<std::string> sameKindNames) const {
  // At most one kind per slot; the slots are few.
  std::vector<WeaponKind> seen;
  // Runs parallel to seen and first: index j means the same kind in all three, so they must be
  // extended together.
  std::vector<int> counts;
  std::vector<const VukhiCls*> first;
  for (const auto& weapon : vukhi) {
    const VukhiCls* w = weapon.get();
    if (!w) continue;
    std::size_t j = 0;
    while (j < seen.size() && !w->IsKind(seen[j])) ++j;
    if (j == seen.size()) {
      seen.push_back(w->GetKind());
      counts.push_back(0);
      first.push_back(w);
    }
    ++counts[j];
  }
  kinds = static_cast<int>(seen.size());
  largest = 0;
  std::size_t common = 0;
  // The strict comparison lets the earliest kind win a tie: slots A, B, B, A give counts 2 and 2,
  // and A stays the common one.
  for (std::size_t j = 0; j < counts.size(); ++j)
    if (counts[j] > largest) largest = counts[j], common = j;
  for (std::size_t j = 0; j < kindNames.size(); ++j)
    kindNames[j] = j < first.size() ? first[j]->gameObject().name() : std::string();
  for (std::size_t i = 0; i < sameKindNames.size(); ++i) {
    const VukhiCls* w = i < vukhi.size() ? vukhi[i].get() : nullptr;
    // With no weapon placed, seen is empty and common is still 0, so the emptiness test must come
    // before seen[common].
    sameKindNames[i] = w && !seen.empty() && w->IsKind(seen[common]) ? w->gameObject().name() : std::string();
  }
}

// ---- Every frame -------------------------------------------------------------------------

void DonViNguoiChoi::Update() {
  const DonViChienDau* unit = playerUnit.get();
  // StandStill and FireWeapons use the unit without a null check and rely on this one.
  if (!unit || !unit->IsAlive()) return;
  StandStill();
  FireWeapons();
}

void DonViNguoiChoi::StandStill() {
  DonViChienDau* unit = playerUnit.get();
  const PlayerMovement* move = playerMove.get();
  if (!move) return;
  HieuUngNhanVat& effects = unit->GetEffects();
  const glm::vec2 input = move->MoveInput;
  // Compares the squared length, so input shorter than 0.01 counts as standing: 0.005 squared is
  // 0.000025, below the limit. Moving, or not holding the power-up, ends the effect in the same
  // frame.
  if (unit->CountBuff(BuffType::STANDING_STILL) == 0 || glm::dot(input, input) > 0.0001f) {
    if (effects.Count(EffectType::Eff_Buff_Standing) > 0) effects.RemoveAllOfType(EffectType::Eff_Buff_Standing);
    return;
  }
  const BuffStat row = ConfigManager::GetBuff(BuffType::STANDING_STILL);
  EffectConfig config{EffectType::Eff_Buff_Standing, kBuildEffectSeconds};
  config.Param1 = static_cast<float>(row.Param(0));
  config.Param2 = static_cast<float>(row.Param(1));
  effects.Apply(BattleEffect(config));  // a listed one is only renewed
}

void DonViNguoiChoi::FireWeapons() {
  DonViChienDau* unit = playerUnit.get();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  HeroSkillHolder* skills = tuyetKy.get();
  // The loop holds iterators into vukhi, so nothing called from its body may resize the list.
  for (const auto& slot : vukhi) {
    VukhiCls* weapon = slot.get();
    if (!weapon) continue;
    const glm::vec2 at = PlanePosition(weapon->gameObject());
    // These weapons need no enemy: they fire from their own position with a null target, and the
    // skills are told null as well.
    if (weapon->IsNonTarget()) {
      if (weapon->IsReady()) {
        if (skills) skills->OnBeforeWeaponFire(nullptr);
        weapon->Fire(at, nullptr);
      }
      weapon->ClearAimed();
      continue;
    }
    const glm::vec2 from = weapon->IsRangeFromOwner() ? unit->Position() : at;
    // Without a battle manager there is no target, which is handled like an empty range: the aim
    // is cleared and the weapon holds its fire.
    DonViChienDau* target = manager ? manager->FindNearestEnemy(from, weapon->GetRange()) : nullptr;
    if (!target) {
      weapon->ClearAimed();
      continue;
    }
    const glm::vec2 p = target->GetAimPoint();
    // Aiming comes before the readiness test, so a weapon keeps tracking its target between shots.
    // A locked aim is left alone, yet the shot below still gets the target's current aim point.
    if (weapon->NeedsAim() && !weapon->IsAimLocked()) weapon->AimAt(p);
    if (weapon->IsReady()) {
      // The skills are told before the shot, so that whatever they change can still act on it.
      if (skills) skills->OnBeforeWeaponFire(target);
      weapon->Fire(p, target);
    }
  }
}

// ---- Placing weapons ----------------------------------------------------------------------

bool DonViNguoiChoi::SpawnWeapon(const std::string& vkName, int slot) {
  if (slot < 0 || slot >= static_cast<int>(wpSlots.size())) return false;
  const engine::TemplatePtr tmpl = engine::Templates::Get(std::string(kWeaponPrefix) + vkName);
  if (!tmpl) {
    engine::Log::Warning("DonViNguoiChoi: no weapon template " + vkName);
    return false;
  }
  // The range check above is against wpSlots, while the store below indexes vukhi; growing the
  // list first makes the index valid there too.
  GrowWeaponList();
  engine::GameObject* object = BattleTemplates::Instantiate(*tmpl, gameObject().parent());
  const engine::GameObject* slotObject = wpSlots[static_cast<std::size_t>(slot)].get();
  object->transform().SetPosition(slotObject ? slotObject->transform().position() : transform().position());
  object->SetName(vkName);
  VukhiCls* weapon = object->GetComponent<VukhiCls>();
  // Owner, position and follow target are all set before SetActive, so code that runs on
  // activation finds them in place.
  if (weapon) weapon->SetOwner(playerUnit.get());
  auto* follower = object->GetComponent<TargetFollower>();
  if (!follower) follower = object->AddComponent<TargetFollower>();
  follower->target = &gameObject();
  object->SetActive(true);
  follower->Attach();
  // A weapon already in the slot stays in the scene; the slot holds the new one.
  vukhi[static_cast<std::size_t>(slot)] = weapon;
  // Damage is otherwise refreshed only when the stats change, so a new weapon needs its value now.
  // The build effects follow because the slot's content, which they count, has just changed.
  if (weapon) SetWeaponDamage(*weapon);
  RefreshBuildEffects();
  return weapon != nullptr;
}

void DonViNguoiChoi::SpawnWeaponFromChest(const std::string& vkName, int slot, glm::vec2 chestPos) {
  if (slot < 0 || slot >= static_cast<int>(wpSlots.size())) return;
  StartCoroutine(ChestRoutine(vkName, slot, chestPos));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine DonViNguoiChoi::ChestRoutine(std::string vkName, int slot, glm::vec2 chestPos) {
  const engine::TemplatePtr visualTemplate = engine::Templates::Get(std::string(kWeaponVisualPrefix) + vkName);
  if (!visualTemplate) co_return;
  engine::WeakRef<engine::GameObject> visual = BattleTemplates::Instantiate(*visualTemplate, gameObject().parent());
  visual->transform().SetPosition(glm::vec3(chestPos, 0.f));
  visual->transform().localScale = glm::vec3(1.f);
  visual->SetActive(true);
  if (auto* sprite = visual->GetComponentInChildren<engine::Sprite2D>()) sprite->sortingOrder = kWeaponChestSorting;
  engine::WeakRef<engine::GameObject> glow;
  if (const engine::TemplatePtr glowTemplate = engine::Templates::Get(kWeaponGlow)) {
    glow = BattleTemplates::Instantiate(*glowTemplate, visual.get());
    glow->SetActive(true);
  }
  // The tweens are unscaled and the wait uses the real clock, so the show stays in step when game
  // time slows or stops.
  engine::Tween::Move(visual->transform(), glm::vec3(chestPos.x, chestPos.y + 3.f, 0.f), 0.25f).Unscaled();
  engine::Tween::Scale(visual->transform(), glm::vec3(1.35f), 0.25f).Unscaled();
  // Waits (250 + 500) / 1000 = 0.75 s: 0.25 s for the rise and growth, then half a second of
  // hovering. The move is over by then, so it does not compete with the flight below for the
  // position.
  co_await BattleScheduler::Wait(BattleClock::Real, (kShowWeaponVisualMs + 500) / 1000.0);
  if (glow) engine::GameObject::Destroy(glow.get());
  if (!visual) co_return;
  engine::Tween::Scale(visual->transform(), glm::vec3(1.f), 0.25f).Unscaled();
  const glm::vec3 startPos = visual->transform().position();
  // The visual flies to the slot as the slot moves with the hero.
  double lerpT = 0;
  while (lerpT < kShowWeaponVisualMs && visual) {
    co_await engine::NextFrame{};
    // Counts whole milliseconds: at 60 frames a second each frame adds 17, so the flight of 250 ms
    // ends after 15 frames at 255, and the clamp below holds the last step at the slot.
    lerpT += std::nearbyint(engine::Time::unscaledDeltaTime() * 1000.0);
    const engine::GameObject* slotObject =
        slot < static_cast<int>(wpSlots.size()) ? wpSlots[static_cast<std::size_t>(slot)].get() : nullptr;
    // Looked up again each frame, as the slot may move or vanish during the flight; the hero's own
    // position stands in for a missing slot.
    const glm::vec3 to = slotObject ? slotObject->transform().position() : transform().position();
    const float t = static_cast<float>(std::clamp(lerpT / kShowWeaponVisualMs, 0.0, 1.0));
    if (visual) visual->transform().SetPosition(startPos + (to - startPos) * t);
  }
  if (visual) engine::GameObject::Destroy(visual.get());
  SpawnWeapon(vkName, slot);
}

// ---- Slow spell ---------------------------------------------------------------------------

float DonViNguoiChoiSlowSpell::SlowMovePercent() const {
  const auto* hero = gameObject().GetComponent<DonViNguoiChoi>();
  return hero ? hero->slowSpellValue2 : 0.f;
}

float DonViNguoiChoiSlowSpell::SlowProjectilePercent() const {
  const auto* hero = gameObject().GetComponent<DonViNguoiChoi>();
  return hero ? hero->SlowSpellPercent : 0.f;
}
