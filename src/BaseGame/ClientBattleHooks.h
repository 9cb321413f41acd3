#pragma once
// What the request layer asks of the battle, which is a library beside the
// client (neither links the other): the battle installs these at start-up.
// A hook left empty stands for a battle part that is not there: without the
// player manager a start answer is merged and saved and no battle opens;
// without a battle manager a finish carries no counters.
//
//   ClientBattleHooks::Get().startBattle = [](const Ref<BattleData>& b) {
//     if (auto* players = QuanlyNguoichoi::instance()) players->StartBattle(b);
//   };
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "Engine/HookTable.h"
#include "ShareClientServer/SharedTypes.h"

struct BattleData;

struct ClientBattleHooks {
  // QuanlyNguoichoi::StartBattle (campaign battles) and StartBattleNoEvent
  // (boss battles) with a start answer's battle, when the player manager
  // exists.
  std::function<void(const Ref<BattleData>& battle)> startBattle;
  std::function<void(const Ref<BattleData>& battle)> startBattleNoEvent;
  // A copy of the running battle's counters (QuanlyManchoi.Counters); null
  // when no battle manager exists.
  std::function<MapRef<std::string, int64_t>()> battleCounters;

  static ClientBattleHooks& Get();
  // Restores the hooks of before at the end of its scope (tests).
  class Scoped;
};

class ClientBattleHooks::Scoped : public engine::ScopedRestore<ClientBattleHooks> {
 public:
  Scoped() : ScopedRestore(Get()) {}
};
