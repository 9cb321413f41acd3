/*
 * Readies the pet's weapon in stages: Setup stores the owner and the attack scale,
 * SetDamageFromOwner later turns that scale into damage, and TuneDealer replaces the dealer
 * template with one that builds the old and then adjusts it.
 */
#include "Battle/Pets/PetWeaponCls.h"

#include <cmath>

#include "Battle/DonViChienDau.h"
#include "Battle/VukhiCls.h"

VukhiCls* PetWeaponCls::Weapon() const { return vk.get(); }

void PetWeaponCls::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetCls::Setup(owner, name, std::move(petConfig), petLevel);
  VukhiCls* weapon = vk.get();
  if (!weapon) return;
  weapon->SetOwner(owner);
  weapon->SetUnitID(1);
  weapon->SetScaleAtk(ScalesWithAtk() ? Stat(StatKind::ATK) / 100 : 0.f);
}

void PetWeaponCls::SetDamageFromOwner() {
  VukhiCls* weapon = vk.get();
  const DonViChienDau* owner = owner_.get();
  if (!weapon || !owner) return;
  // The fraction is cut off, not rounded: a scale of 0.5 with ATK 125 gives 62.5 and a damage of
  // 62.
  const double dmg = std::trunc(static_cast<double>(weapon->GetScaleAtk()) * static_cast<double>(owner->CurrentStats().ATK));
  weapon->SetDamage(dmg > 0 ? static_cast<int64_t>(dmg) : 0);
}

void PetWeaponCls::TuneDealer(std::function<void(engine::GameObject&)> tune) {
  VukhiCls* weapon = vk.get();
  if (!weapon || !weapon->satThuongObj) return;
  // Keeps a handle on the old template, because the member is overwritten next while the new build
  // still needs it.
  const engine::TemplatePtr base = weapon->satThuongObj;
  weapon->satThuongObj = engine::Templates::Make(base->path + "@" + gameObject().name(),
                                                 [base, tune = std::move(tune)](engine::TemplateBuild& build) {
                                                   if (base->build) base->build(build);
                                                   tune(build.root());
                                                 });
}
