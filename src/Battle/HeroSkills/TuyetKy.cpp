/*
 * Gives hero skills their shared parts: the cooldown countdown, numbers read from the skill's
 * configuration entry, and records for the battle's event log. The entry's name has to be set, as
 * Setup does, before a value is read.
 */
#include "Battle/HeroSkills/TuyetKy.h"

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "ShareClientServer/ConfigManager.h"

void TuyetKy::SetOwner(DonViChienDau* owner) { Owner = owner; }

void TuyetKy::Tick(float dt) {
  // Stops once the value is not above 0, so it may rest slightly below: 0.01 left and a 0.02 frame
  // leave -0.01.
  if (CooldownLeft > 0) CooldownLeft -= dt;
}

void TuyetKy::Setup(TuyetKyKind kind, std::string_view configId) {
  CooldownLeft = 0;
  Kind = kind;
  ConfigId = std::string(configId);
}

void TuyetKy::AddStatsAtStart(std::initializer_list<std::pair<int, StatKind>> values) {
  DonViChienDau* owner = Owner.get();
  if (!owner) return;
  // A stored 12500 adds 12.5 to the stat.
  for (const auto& [index, stat] : values) owner->AddStat(Thousandths(index), stat);
  Publish(TuyetKyAct::Started);
}

int64_t TuyetKy::Value(int i) const { return ConfigManager::GetHeroSkillValue(ConfigId, i); }

float TuyetKy::Thousandths(int i) const { return static_cast<float>(static_cast<double>(Value(i)) / 1000.0); }

void TuyetKy::Publish(TuyetKyAct act) const {
  const DonViChienDau* owner = Owner.get();
  Publish(act, owner ? owner->Position() : glm::vec2(0.f));
}

void TuyetKy::Publish(TuyetKyAct act, glm::vec2 at) const {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  manager->Events().Publish(BattleEventKind::SkillFired, 0, battle::kPlayerTeam, static_cast<int64_t>(Id()),
                            static_cast<int64_t>(act), at.x, at.y);
}
