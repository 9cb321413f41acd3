#pragma once
// The points at which a battle waits for the player: the power-up choice,
// the revive offer, the end of the battle and the pause menu. The battle
// opens a decision where it would open its popup; whoever answers (the
// popup's buttons, or a headless driver) calls the same operations of the
// player and battle managers, which close it.
//
// Every open decision holds a pause: the battle's time scale is 0 from the
// first decision opened until the last one closes, so the pause menu closed
// over an open power-up choice keeps the battle paused, and the other way
// round. An end decision is never closed: the battle stays paused until it
// is left.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/UnitEvent.h"
#include "Engine/JsonEnum.h"
#include "ShareClientServer/SharedTypes.h"

class QuanlyManchoi;
struct BattleData;

enum class DecisionKind : uint8_t {
  PowerUpChoice = 0,  // QuanlyNguoichoi::PickPowerUp
  Revive = 1,         // QuanlyNguoichoi::AcceptRevive / RefuseRevive
  End = 2,            // QuanlyNguoichoi::ContinueFromEnd
  Pause = 3,          // QuanlyManchoi::ClosePause / QuitBattle
};
ENGINE_ENUM_NAMES(DecisionKind, PowerUpChoice, Revive, End, Pause)

struct BattleDecision {
  int id = 0;
  DecisionKind kind = DecisionKind::Pause;
  int result = 0;    // End: 1 won, 2 lost
  std::string text;  // End, lost: the defeat text's key, or empty for the default
  // End: the finish request has been answered; the answer's record when it succeeded.
  bool answered = false;
  Ref<BattleData> answer;
};

class BattleDecisions {
 public:
  explicit BattleDecisions(QuanlyManchoi& manager) : manager_(manager) {}

  // Opens a decision (and holds a pause); answers its id.
  int Open(DecisionKind kind, int result = 0, std::string text = {});
  // Closes it (and lets its pause go); false when it is not open.
  bool Close(int id);
  bool CloseKind(DecisionKind kind);
  BattleDecision* Find(DecisionKind kind);
  const BattleDecision* Find(DecisionKind kind) const;
  bool IsOpen(DecisionKind kind) const { return Find(kind) != nullptr; }
  const std::vector<BattleDecision>& open() const { return open_; }

  // The popups' side: shown when opened, hidden when closed.
  UnitEvent<const BattleDecision&> onOpened;
  UnitEvent<const BattleDecision&> onClosed;

 private:
  QuanlyManchoi& manager_;
  std::vector<BattleDecision> open_;
  int lastId_ = 0;
};
