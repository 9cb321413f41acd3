#pragma once
// What the battle asks of the layers above it and of the parts that come
// into it: the client's requests (revive, finish), ads and analytics, the
// screens, and the content of a battle (the hero, the pets, the monster
// templates). The client, the screens and the battle content install these
// at start-up; a hook left empty does its plain default, which is what a
// headless battle without a client gets.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/HookTable.h"
#include "Engine/OrderedMap.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class CardReward;
class DonViChienDau;
struct BattleData;

struct BattleHooks {
  using Counters = engine::OrderedMap<std::string, int64_t>;

  // ---- The client's requests -----------------------------------------------------
  // Sends the finish of the battle with its result (1 won, 2 lost) and its
  // counters (as Tk); `done` gets the success and the answer's battle record.
  // Empty: the battle ends without a request and keeps its own reward.
  std::function<void(const BattleData&, int result, const Counters&,
                     std::function<void(bool ok, Ref<BattleData> answer)> done)>
      requestFinish;
  // Pays for a revive (gems or an ad); `done` gets whether it was granted.
  // Empty: granted at once.
  std::function<void(const BattleData&, std::function<void(bool ok)> done)> requestRevive;

  // ---- Ads and analytics -----------------------------------------------------------
  // Shows an interstitial for the placement and runs `done` when it is over
  // (at once when none is shown). Empty: none is shown.
  std::function<void(std::string_view placement, std::function<void()> done)> showInterstitial;
  // The cached player's chapter (Progress.Chap) and whether ads are off
  // today; with either empty no interstitial is asked for.
  std::function<int32_t()> playerChapter;
  std::function<bool()> noAdToday;
  // The cached player's battle point (Gamer.BattlePoint); empty: 0.
  std::function<int64_t()> battlePoint;
  std::function<void(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk)> logBattleStart;

  // ---- Screens ------------------------------------------------------------------------
  // The battle screen (true) or the main screen (false) becomes current.
  std::function<void(bool battleScreen)> showScreen;
  // Whether the battle screen is the current screen; empty: it is.
  std::function<bool()> isBattleScreenCurrent;
  // Shows the reward of a finished battle on the main screen.
  std::function<void(const Ref<CardReward>&)> showReward;
  // Unloads the battle scene. Empty: the battle manager's root object is destroyed.
  std::function<void()> unloadBattleScene;

  // ---- Sound ------------------------------------------------------------------------
  // Whether there is a sound manager with sound on; empty: there is none.
  std::function<bool()> soundEnabled;
  // Plays a clip once at the volume (the sound manager's one-shot).
  std::function<void(const engine::AudioClipRef&, float volume)> playSound;

  // ---- Battle content ---------------------------------------------------------------------
  // Places the hero of the battle with its stat modifiers and answers its
  // combat unit (null: the battle has no hero).
  std::function<DonViChienDau*(const BattleData&, std::span<const StatMod> heroMods)> spawnHero;
  // Creates the battle's pets (pet name -> level; null: the default pets).
  std::function<void(const MapRef<std::string, int32_t>& pets)> setupPets;
  // Loads the monster templates of the battle's waves ahead of it.
  std::function<void(const BattleData&)> preloadWaveUnits;

  static BattleHooks& Get();
  // Restores the previous hooks at the end of its scope (tests).
  class Scoped;
};

class BattleHooks::Scoped : public engine::ScopedRestore<BattleHooks> {
 public:
  Scoped() : ScopedRestore(Get()) {}
};
