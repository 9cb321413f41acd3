#pragma once
// The player manager: the hero player's side of every battle. It lives for
// the whole run and bridges the meta-game and the battle: it opens a battle
// from the start answer and closes it when the end hands a reward back, and
// in between holds what belongs to the player rather than to the battle
// scene: the battle experience and level, the pending level-ups and the
// power-ups chosen, the weapon chests opened, the revives used, the drops
// lying on the ground with the pick-up radius, and the reaction to the
// hero's fall (the revive offer or the end).
//
// Its answers to the battle's decisions (PickPowerUp, AcceptRevive,
// RefuseRevive, ContinueFromEnd) are what the battle popups' buttons and a
// headless driver call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Rng.h"
#include "Battle/BattleTypes.h"
#include "Battle/UnitDrop.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;
class ChestElite;
class DonViChienDau;
class QuanlyManchoi;
struct BattleData;

class QuanlyNguoichoi : public engine::Component {
 public:
  static constexpr float kPickUpFlightSeconds = 0.3f;
  static constexpr double kCreditDelaySeconds = 0.3;  // real time from pick-up to credit
  static constexpr float kScatterSeconds = 0.15f;

  static QuanlyNguoichoi* instance();

  // ---- Battle start and end -----------------------------------------------------------
  // StartBattleNoEvent, and the analytics start event of a campaign battle.
  void StartBattle(Ref<BattleData> battle);
  // Resets the battle's counts and starts the battle on the battle manager
  // once one exists.
  void StartBattleNoEvent(Ref<BattleData> battle);
  // Leaves the battle (after an interstitial when one is due) and shows the reward.
  void FinishBattle(Ref<CardReward> reward, std::string_view placement);
  engine::RoutineHandle UnloadBattle(Ref<CardReward> reward);
  engine::RoutineHandle CleanUpBattle();

  // ---- Experience, level-ups and power-ups -------------------------------------------
  // Battle experience (halved in the tutorial battle) and the level-ups it reaches.
  void GetExp(int64_t amount);
  void AddPendingLevelUps(int n) { pendingLevelUps_ += n; }
  // Uses up a pending level-up; applies the power-up unless its cap is held.
  void ChooseBuff(const BuffData& buff);
  void ApplyBuff(const BuffData& buff);
  std::optional<BuffData> RemoveChosenBuff(int index);
  // The row of the kind; the first row of the table when none matches.
  BuffStat GetBuffStat(BuffType type) const;
  void RefreshBuffEffect(BuffType type);
  void HideBuffEffect(BuffType type);
  bool IsBuffEffectShown(BuffType type) const;

  const std::vector<BuffData>& GetChosenBuffs() const { return chosenBuffs_; }
  int GetChestCount() const { return chestsOpened_; }
  const Ref<BattleData>& GetBattleData() const { return battle_; }
  int64_t GetBattleExp() const { return battleExp_; }
  void SetBattleExp(int64_t exp) { battleExp_ = exp; }
  int battleLevel() const { return battleLevel_; }
  void SetBattleLevel(int level) { battleLevel_ = level; }
  int pendingLevelUps() const { return pendingLevelUps_; }
  int reviveCount() const { return reviveCount_; }
  void SetReviveCount(int n) { reviveCount_ = n; }
  uint64_t RandomSeed() const { return seed_; }
  engine::Rng::State RandomState() const { return offers_.state(); }
  bool blockLvlUp = false;  // developer switch: experience is ignored

  // An integer in [0, n) from the battle's offer stream.
  int RandomInt(int n);

  // ---- Drops and chests -------------------------------------------------------------------
  // Gives an experience drop its visual (far off the map) and lays it on the ground.
  std::shared_ptr<UnitDrop> RegisterDrop(std::shared_ptr<UnitDrop> drop, ExpDropType size);
  const std::vector<std::shared_ptr<UnitDrop>>& GroundDrops() const { return groundDrops_; }
  // The hero's pick-up radius: RangePick, widened by RANGE_UP when held.
  float PickUpRadius() const;
  // Every drop nearer to the hero than the radius flies to it and is credited.
  void PickUpDrops();
  engine::RoutineHandle ConsumDrop(std::shared_ptr<UnitDrop> drop);
  void AttractDrop(engine::GameObject& visual, float time);
  void ReleaseDrop(UnitDrop& drop);
  // The hero reached a chest: the next chest weapon into the first free
  // slot, else the experience missing to the next level.
  void OpenWeaponChest(glm::vec2 position);
  ChestElite* SpawnEliteChestAtUnit(DonViChienDau& unit);
  // The weapon chests lying in the battle, open or not.
  const std::vector<engine::WeakRef<engine::GameObject>>& Chests() const { return chests_; }
  ChestElite* SpawnEliteChestAt(glm::vec3 position);

  // ---- Death and revive -------------------------------------------------------------------
  // The hero is down for good: the revive offer (1 s later) when one is
  // left, else the end (2 s later).
  void OnHeroDied();
  void Revive();
  void DeclineRevive();
  void ShowEndPopup();
  void ShowDefeat(std::string text);
  static bool IsHalfExpBattle(const BattleData& battle);
  void OnUnitKilled(DonViChienDau& /*unit*/) {}
  void AutoUseHeroSkill();

  // ---- Answers to the battle's decisions ------------------------------------------------
  // The power-up choice: the pick is taken and the choice closes.
  void PickPowerUp(const BuffData& buff);
  // The revive offer: paid through the client (when it is there), then the
  // hero stands up; refused: the end follows.
  void AcceptRevive();
  void RefuseRevive();
  // The end: leave the battle with the reward of the finish answer; with
  // none after a failed finish (nothing was granted).
  void ContinueFromEnd(std::string_view placement = {});

  QuanlyNguoichoi();
  ~QuanlyNguoichoi() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine LoadBattle(Ref<BattleData> battle);
  engine::Routine OfferPendingLevelUps();
  engine::Routine ConsumRoutine(std::shared_ptr<UnitDrop> drop);
  engine::Routine CleanUpRoutine();
  engine::Routine UnloadRoutine(Ref<CardReward> reward);
  void StartOfferLoop();
  // Experience as it is credited: halved in the tutorial battle when asked.
  void Grant(int64_t amount, bool halveInTutorial);
  void OpenEndDecision(int result, std::string text);
  QuanlyManchoi* Manager() const;
  DonViChienDau* Hero() const;

  int pendingLevelUps_ = 0;
  int64_t battleExp_ = 0;
  int battleLevel_ = 1;
  int chestsOpened_ = 0;
  int reviveCount_ = 0;
  Ref<BattleData> battle_;
  std::vector<std::shared_ptr<UnitDrop>> groundDrops_;  // oldest first
  std::vector<std::shared_ptr<UnitDrop>> flyingDrops_;  // picked up, not yet credited
  std::vector<uint8_t> inReach_;  // the pick-up scan's finds, one per ground drop
  std::vector<engine::WeakRef<engine::GameObject>> chests_;
  std::vector<int> reservedSlots_;  // weapon slots promised to chests whose weapon is on its way
  std::vector<BuffData> chosenBuffs_;
  bool buffShown_[static_cast<int>(BuffType::END_OF_BUFF_TYPE)] = {};
  uint64_t seed_ = 0;
  engine::Rng offers_;
  int64_t dropSerial_ = 0;
  Ref<BattleData> endAnswer_;  // the finish answer's record
};
