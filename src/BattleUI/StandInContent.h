#pragma once
// The content a battle needs to be played on screen until the hero unit,
// its weapons and the monsters' brains come into the battle: a hero made
// from the battle record's hero and stat modifiers with one gun that shoots
// the nearest monster in range, and a template per unit id of the waves
// whose monster walks at the hero and bites it on contact. Each carries its
// generated sprite sheet as its visual. Installed only into battle hooks
// that nothing else has filled, so real content replaces it by itself.
//
// Main thread only.

#include <string>

#include "Battle/BattleTemplates.h"
#include "Engine/GameObject.h"

class DonViChienDau;
class VukhiCls;

namespace standin {

// Fills the empty hooks spawnHero and preloadWaveUnits.
void Install();
void Uninstall();

// The template of a monster by unit id (its stats row, its sheet).
TemplateRef MonsterTemplate(const std::string& unitId);

// A monster's brain: it walks at the hero and bites it on contact.
class ChaseBite : public engine::Component {
 public:
  float reach = 1.f;
  float biteEvery = 0.8f;  // game seconds

 protected:
  void Update() override;

 private:
  double cooldown_ = 0;
};

// The hero's gun: it aims at the nearest monster in range and fires when ready.
class HeroGun : public engine::Component {
 public:
  engine::WeakRef<VukhiCls> weapon;

 protected:
  void Update() override;
};

}  // namespace standin
