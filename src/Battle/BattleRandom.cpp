/*
 * Derives a battle's seed and keeps the random streams made from it, by name. Stream creates a
 * generator at the first request and returns the same one afterwards, so draws continue where they
 * stopped until Reseed.
 */
#include "Battle/BattleRandom.h"

#include "Engine/Random.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {
std::optional<uint64_t> g_seedOverride;

uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

void BattleRandom::Reseed(uint64_t seed) {
  seed_ = seed;
  // References handed out by Stream end here; ask for the stream again after a reseed.
  streams_.clear();
}

engine::Rng& BattleRandom::Stream(std::string_view name) {
  auto it = streams_.find(name);
  if (it == streams_.end()) it = streams_.emplace(std::string(name), engine::Random::Stream(seed_, name)).first;
  return it->second;
}

uint64_t BattleRandom::SeedOf(const BattleData& battle) {
  if (g_seedOverride) return *g_seedOverride;
  uint64_t h = Fnv1a(1469598103934665603ull, TextOf(battle.ID));
  const std::string gid = std::to_string(battle.GID);
  // Hashing goes on from the ID's bytes to the digits of GID, so both shape the seed.
  return Fnv1a(h, gid);
}

void BattleRandom::SetSeedOverride(std::optional<uint64_t> seed) { g_seedOverride = seed; }

std::optional<uint64_t> BattleRandom::SeedOverride() { return g_seedOverride; }
