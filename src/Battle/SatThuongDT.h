#pragma once
// One hit as it travels from whoever deals it to the battle manager
// (QuanlyManchoi::ApplyDamage) and on to the unit that takes it. Copied by
// value at every step.

#include <cstdint>

#include <glm/vec2.hpp>

struct SatThuongDT {
  int32_t UnitID = 0;   // the unit to hurt (0: none); registered monsters count from 1
  int32_t TeamID = 0;   // its team: 0 or less the hero's side, 1 the monsters
  int32_t SrcID = 0;    // the unit that deals the hit
  int32_t SrcTeam = 0;  // its team; negative for a source of no side
  glm::vec2 SrcPos{0.f};  // where the hit comes from (knock-back pushes away from it)
  bool FromBoss = false;
  int64_t ATK = 0;      // damage before the target's defence
  bool CRIT = false;    // shown as a critical hit
  int32_t Type = 0;     // negative: not reduced by knock-back resistance
  float ProjSpeed = 0;
  float KnockBack = 0;  // push distance in world units
  bool NotHUD = false;  // no damage number on a monster
};
