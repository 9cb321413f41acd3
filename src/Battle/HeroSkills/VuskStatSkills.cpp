/*
 * These skills hold almost no state: Init registers each as passive and applies its starting
 * bonus, if it has one, and OnDamaged changes the owner's stats afterwards. Each change is
 * followed by a Publish.
 */
#include "Battle/HeroSkills/VuskStatSkills.h"

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/DonViChienDau.h"

void VuskCanSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  DonViChienDau* owner = Owner.get();
  if (!owner) return;
  EffectConfig range{EffectType::Eff_FixedRange, kRangeSeconds};
  range.Param1 = Thousandths(0);
  owner->GetEffects().Apply(BattleEffect(range));
  Publish(TuyetKyAct::Started);
}

void VuskDienSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  stacks = 0;
}

void VuskDienSkill::OnDamaged(int64_t /*amount*/) {
  DonViChienDau* owner = Owner.get();
  // The amount is ignored, so even a hit of 0 earns a stack. With v[1] = 5000 the sixth call
  // returns here.
  if (!owner || stacks >= Whole(1)) return;
  owner->AddStat(Thousandths(0), StatKind::ATK_SPD);
  ++stacks;
  Publish(TuyetKyAct::Reacted);
}

void VuskHenSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  AddStatsAtStart({{0, StatKind::ATK}});
}

void VuskHenSkill::OnDamaged(int64_t amount) {
  DonViChienDau* owner = Owner.get();
  // ATK is read before the cut, so a hero already at 0 or below loses no more.
  if (!owner || amount <= 0 || owner->CurrentStats().ATK <= 0) return;
  owner->AddStat(-Thousandths(1), StatKind::ATK);
  Publish(TuyetKyAct::Reacted);
}

void VuskThuSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  AddStatsAtStart({{0, StatKind::BLOCK_DMG}, {1, StatKind::MOV_SPD}});
}

void VuskTrainerSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  AddStatsAtStart({{0, StatKind::PET_DMG}});
}
