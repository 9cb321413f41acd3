#pragma once
// The battle's random numbers: one stream per purpose, all derived from one
// battle seed, so that a battle replays exactly from its seed and its
// inputs, and drawing for one purpose never shifts another.
//
// The seed comes from the battle record (its id and player) unless the
// program fixes one for every battle (SetSeedOverride, the --seed option).
// Streams are made on first use and forgotten at the next Reseed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Rng.h"

struct BattleData;

class BattleRandom {
 public:
  // Stream names.
  static constexpr std::string_view kEvasion = "evasion";  // evasion rolls of the unit intake
  static constexpr std::string_view kEffects = "effects";  // critical ticks of timed damage
  static constexpr std::string_view kDrops = "drops";      // where drops land
  static constexpr std::string_view kTargets = "targets";  // random targets
  static constexpr std::string_view kOffers = "offers";    // power-up offers
  static constexpr std::string_view kWaves = "waves";      // spawn points and unit choices
  static constexpr std::string_view kMoves = "moves";      // random destinations of movers
  static constexpr std::string_view kWeapons = "weapons";  // recoil and critical rolls of shots
  static constexpr std::string_view kBehavior = "behavior";  // monster brains and behaviour trees
  static constexpr std::string_view kPets = "pets";          // where battle pets appear, where they aim

  explicit BattleRandom(uint64_t seed = 0) : seed_(seed) {}

  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  engine::Rng& Stream(std::string_view name);

  // The seed of a battle: the override when one is set, else a hash of the
  // record's id and player.
  static uint64_t SeedOf(const BattleData& battle);
  static void SetSeedOverride(std::optional<uint64_t> seed);
  static std::optional<uint64_t> SeedOverride();

 private:
  uint64_t seed_;
  std::map<std::string, engine::Rng, std::less<>> streams_;
};
