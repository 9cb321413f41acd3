#pragma once
// A battle pet: a scene object made from a pet template and driven by one
// of the twenty kinds derived from PetCls. It stays hidden most of the time
// and appears for a while each time its cooldown has passed: near the hero
// or on the monster nearest to it, shows itself, does its kind's work and
// hides when its life time is over. BattlePetController makes it appear.
//
// The numbers come from the pet's configuration at its level (values x1000
// in the table: ATK 5000 is a scale of 50, COOLDOWN 8000 is 8 s); the
// hero's pet-cooldown stat (GIAM_PET_CD, capped by the stat caps) shortens
// the cooldown, and a cooldown of 0 or less is raised to kMinCooldown so
// that a missing value cannot make the pet appear every frame.
//
// The pet publishes PetAppeared, PetActed and PetHidden in the battle's
// event log. Its random draws come from the battle's "pets" stream. Main
// thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Battle/BattleEventLog.h"
#include "Engine/Templates/Templates.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/GameObject.h"
#include "Engine/JsonEnum.h"
#include "ShareClientServer/Config/PetConfig.h"
#include "ShareClientServer/SharedTypes.h"

namespace engine {
class Animator;
class Rng;
}  // namespace engine
class DonViChienDau;

enum class PetTargetMode : int32_t { Player = 0, ClosestEnemy = 1 };
ENGINE_ENUM_NAMES(PetTargetMode, Player, ClosestEnemy)

enum class PetKind : int32_t {
  PetBohuc, PetNgua,                   // chargers
  PetCavoi, PetLon, PetTegiac,         // single shots
  PetNhim, PetVoi, PetKhi,             // volleys
  PetDaibang,                          // area weapon
  PetOng,                              // jumper
  PetCu,                               // slowing zone
  PetCao, PetTho, PetCho, PetChon, PetHo, PetRua, PetSutu, PetGautruc,  // buffs
  PetCuu,                              // heal
};
ENGINE_ENUM_NAMES(PetKind, PetBohuc, PetNgua, PetCavoi, PetLon, PetTegiac, PetNhim, PetVoi, PetKhi, PetDaibang,
                  PetOng, PetCu, PetCao, PetTho, PetCho, PetChon, PetHo, PetRua, PetSutu, PetGautruc, PetCuu)

class PetCls : public engine::Component {
 public:
  static constexpr float kMinCooldown = 0.5f;
  static constexpr float kDefaultSpawnRange = 5;
  // The animation parameters of every pet's animator (those of the units' sheets).
  static constexpr std::string_view kAppearTrigger = "appear";
  static constexpr std::string_view kAttackTrigger = "attack";
  static constexpr std::string_view kRunFlag = "running";

  // ---- Template data ------------------------------------------------------------------
  bool startAtBegining = false;  // the first appearance comes as soon as the battle clock runs
  float lifeTime = 3;            // seconds shown
  float spawnRange = kDefaultSpawnRange;
  engine::WeakRef<engine::GameObject> visualObj;
  engine::WeakRef<engine::Animator> animator;
  PetTargetMode TargetMode = PetTargetMode::Player;
  engine::TemplatePtr SkillEff;  // the kind's effect object, optional

  // ---- State ----------------------------------------------------------------------------
  Ref<PetConfig> config;
  int level = 1;
  float shownTime = 0;
  bool isShown = false;
  int appearTrigger = 0, attackTrigger = 0, runFlag = 0;
  VuskWaveSpawner::Box spawnBounds;
  int listIndex = 0;  // its place in the controller's list (the event log's b)

  virtual PetKind Kind() const = 0;

  DonViChienDau* GetOwner() const;
  float GetCooldown() const { return cooldown_; }
  float GetLastAppearTime() const { return lastAppearTime_; }
  void SetLastAppearTime(float t) { lastAppearTime_ = t; }

  virtual void PlaceNearOwner();
  virtual void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level);
  virtual void OnOwnerStatsChanged();
  virtual void Appear();
  // The per-frame step (the component's update calls it with the game frame time).
  virtual void Step(float dt);
  virtual void Hide();

  // A random point around the centre at a distance of at most `maximum`
  // (see the class comment of the kinds for what uses it); with `clamp`, x
  // and y are kept inside spawnBounds.
  glm::vec2 RandomPointAround(bool clamp, glm::vec2 centre, float minimum, float maximum);
  // The cooldown from the configuration and the owner's pet-cooldown stat.
  void RecomputeCooldown();

  // The configured value of the stat at the pet's level (x1000 undone); 0
  // without a configuration.
  float Stat(StatKind stat) const;
  // Its whole part.
  int WholeStat(StatKind stat) const { return static_cast<int>(Stat(stat)); }
  glm::vec2 Position() const;
  void SetPosition(glm::vec2 p);
  static float BattleTime();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void FireTrigger(int id);
  void SetFlag(int id, bool value);
  void ShowVisual(bool shown);
  // The visual faces left (-1) or right (1) by its local scale x.
  void FaceX(float x);
  // Left or right with equal chances.
  void FaceRandomly();
  void Publish(BattleEventKind kind, glm::vec2 at) const;
  void PublishActed(glm::vec2 at) const { Publish(BattleEventKind::PetActed, at); }
  static engine::Rng* Random();
  // A point of the unit sphere's x and y: a direction of length at most 1.
  static glm::vec2 OnUnitSphereXY(engine::Rng& rng);

  engine::WeakRef<DonViChienDau> owner_;
  float cooldown_ = kMinCooldown;
  float lastAppearTime_ = 0;
  int statsListener_ = 0;
};
