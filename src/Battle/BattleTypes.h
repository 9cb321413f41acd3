#pragma once
// Small vocabulary of a battle: its phases, the teams, drop sizes and the
// fixed numbers the battle's parts share.

#include <cstdint>
#include <string_view>

#include "Engine/JsonEnum.h"

// The phase of a battle.
enum class BattleState : int32_t {
  None = 0,           // no battle started
  Started = 1,        // set up, waiting for the first move
  FirstAct = 2,       // the clock runs
  NightTimeOver = 3,  // the last 3 s of the night
  Ended = 4,
};
ENGINE_ENUM_NAMES(BattleState, None, Started, FirstAct, NightTimeOver, Ended)

// Size of the experience drops a monster leaves.
enum class ExpDropType : int32_t {
  Normal = 0,
  Big = 1,
};
ENGINE_ENUM_NAMES(ExpDropType, Normal, Big)

namespace battle {

inline constexpr int kPlayerTeam = 0;  // the hero (unit id 0) and what fights for it
inline constexpr int kEnemyTeam = 1;   // monsters; their ids count from 1

// The contact step of a battle: contacts (enter, stay, exit) are reported
// after every fixed step of this many seconds of game time, 50 a second,
// whatever the frame rate (the battle steps its frames at 60 Hz). Damage
// dealers that hurt a unit while it stays in them hurt it once a step.
inline constexpr double kContactStepSeconds = 1.0 / 50.0;

// Time scale of the slow motion after a battle's end or the hero's fall.
inline constexpr float kSlowMotionTimeScale = 0.015f;

// Experience of one drop by size.
inline constexpr int64_t kNormalDropExp = 40;
inline constexpr int64_t kBigDropExp = 200;

// The monster kind whose hits on the hero count ten times.
inline constexpr std::string_view kTenfoldMonster = "ZomNo";

// The defeat text of a night that ran out (a localisation key).
inline constexpr std::string_view kNightOverTextKey = "battle_night_over";

// Power-ups and effects that last "as long as their condition holds" are
// given this many seconds and renewed by whoever gives them.
inline constexpr float kLongEffectSeconds = 300.f;

}  // namespace battle
