#pragma once
// The passive hero skills that work through the hero's stats alone: set up
// when the battle starts, some answering each hit the hero takes. Each
// reads its entry of the hero-skill configuration, named after its hero.
//
//   VuskCanSkill: every hero weapon's range is v[0] / 1000 for 600 s.
//   VuskDienSkill: each hit taken adds v[0] / 1000 % attack speed, at most
//     v[1] / 1000 (whole) times.
//   VuskHenSkill: +v[0] / 1000 % ATK at the start, v[1] / 1000 % less at
//     each hit taken while ATK is above 0.
//   VuskThuSkill: +v[0] / 1000 % damage block, +v[1] / 1000 % move speed.
//   VuskTrainerSkill: +v[0] / 1000 % pet damage.

#include <cstdint>
#include <string_view>

#include "Battle/HeroSkills/TuyetKy.h"

class VuskCanSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoXam";
  static constexpr float kRangeSeconds = 600;
  void Init() override;
  TuyetKyId Id() const override { return TuyetKyId::Can; }
};

class VuskDienSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoCam";
  int stacks = 0;  // attack-speed stacks gained
  void Init() override;
  void OnDamaged(int64_t amount) override;
  TuyetKyId Id() const override { return TuyetKyId::Dien; }
};

class VuskHenSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoVang";
  void Init() override;
  void OnDamaged(int64_t amount) override;
  TuyetKyId Id() const override { return TuyetKyId::Hen; }
};

class VuskThuSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoMun";
  void Init() override;
  TuyetKyId Id() const override { return TuyetKyId::Thu; }
};

class VuskTrainerSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoMuop";
  void Init() override;
  TuyetKyId Id() const override { return TuyetKyId::Trainer; }
};
