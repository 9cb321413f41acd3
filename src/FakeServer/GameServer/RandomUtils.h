#pragma once
// Every random decision of the local server: plain draws, picks by weight,
// the rarity rolls of the pet gacha, the battles, the merchant and the lamp
// (with its pity counters), and the names of the items and pets a roll
// yields.
//
// The generator: one for the whole local server, made on first use from a
// time-based seed and never saved. All draws come from it, in the order the
// handlers make them. Tests and tools may re-seed it (Seed) or put another
// source in its place (SetSource / ScopedSource), such as a scripted one.
// ObjectId keeps its own random source.
//
// Rate vector at a level (gacha, lamp and trial rolls): for each rarity 0 to
// 7, entry level - 1 of the rarity's list in the rate table when the level
// is at least 1, the table has the rarity's name and the list at least
// `level` entries; else 0. A weight that is not a positive finite number
// counts as 0 everywhere.
//
// Lamp pity counters (TichLuyData, the table TichLuyUI): one per player and
// rarity Rare to Divine, named PityCounterKey(rarity) = the lamp building's
// name followed by the rarity's name. A rub walks Divine down to Rare; each
// rarity with a weight above 0 advances its counter by one and yields when
// the counter has reached its threshold (a draw within 10 % of 100 / share
// rubs). Rarities Rare and up thus come only from a counter; Common and
// Uncommon from the weighted pick of what is left. A new counter starts at a
// random value below 30 % of its threshold; when the rate it was drawn for
// changes, its progress is rescaled to the new threshold (64-bit arithmetic,
// truncating); a counter that yields restarts at 0 with a fresh threshold.
//
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/OrderedMap.h"
#include "ShareClientServer/Config/ConfigEnums.h"

class RandomSource;
struct GachaConfig;
struct ThanDenConfig;
struct TichLuyData;

class RandomUtils {
 public:
  RandomUtils() = delete;

  // These draws as the random source the shared rules take (item rolls,
  // names, weighted keys), so they too come from the server's generator.
  static RandomSource& AsRandomSource();

  // Where the draws come from.
  class Source {
   public:
    virtual ~Source() = default;
    // A double in [0, 1).
    virtual double NextDouble() = 0;
    // A whole number in [a, b); called with a < b only.
    virtual int32_t NextInt(int32_t a, int32_t b) = 0;
  };
  class ScopedSource;

  // Re-seeds the server's own generator (it stays in use when another source
  // is in place, and is used again once that is removed).
  static void Seed(uint64_t seed);
  // Puts a source in place of the generator; null restores the generator.
  // Answers the source that was in place (null for the generator).
  static std::shared_ptr<Source> SetSource(std::shared_ptr<Source> source);

  // "No rarity" / "no item type": the answer of a roll with nothing to pick.
  static constexpr Rarity kNoRarity = static_cast<Rarity>(-1);
  static constexpr EquipSlot kNoItemType = static_cast<EquipSlot>(-1);
  static constexpr std::size_t kRarityCount = 8;  // Common .. Divine
  using RateVector = std::array<float, kRarityCount>;

  // ---- plain draws ------------------------------------------------------------

  // The next double narrowed to float, in [0, 1) (a double that rounds up to
  // 1 gives the largest float below 1).
  static float RandomFloat();
  // Uniform in [a, b); a when b == a. std::invalid_argument when b < a.
  static int32_t RandomInt(int32_t a, int32_t b);
  // Uniform in [0, n); 0 when n == 0. std::invalid_argument when n < 0.
  static int32_t RandomIndex(int32_t n);
  // a + trunc(next double * (b - a)), in exact range arithmetic; the result
  // stays between a (included) and b (excluded) also for huge ranges.
  static int64_t RandomLong(int64_t a, int64_t b);

  // ---- picks by weight ----------------------------------------------------------

  // One draw r; target = sum x r (single precision); the index of the first
  // weight after whose addition target < running total. -1 when no weight is
  // above 0 (the draw is made all the same). A zero weight is never picked;
  // a target rounded up onto the sum picks the last weight above 0.
  static int32_t WeightedPick(std::span<const float> weights);

  static RateVector GachaRates(const GachaConfig& config, int32_t level);
  static RateVector LampRates(const ThanDenConfig& config, int32_t level);
  static Rarity RollGachaRarity(const GachaConfig& config, int32_t level);
  // No pity; the battle starts pair it with ItemName(rarity, VuKhi).
  static Rarity RollLampRarity(const ThanDenConfig& config, int32_t level);
  // A pick over ratesByLoai of VuKhi, Giap, Mu, Tay, Chan; std::runtime_error
  // when the table lacks one of the five.
  static EquipSlot RollItemType(const ThanDenConfig& config);

  // ---- lamp rolls with pity counters ----------------------------------------

  static std::string PityCounterKey(Rarity rarity);
  // One rub on the player's saved counters (TichLuyUI).
  static Rarity RollLampItem(int64_t gid, const ThanDenConfig& config, int32_t level);
  // One rub on counters the caller holds, by key; missing ones are added
  // (Name = key, GID = gid, no ID yet). Nothing is saved.
  static Rarity RollLampItemWithPity(int64_t gid, const ThanDenConfig& config, int32_t level,
                                     engine::OrderedMap<std::string, TichLuyData>& counters);

  // The merchant's trial roll from the top: rarity Max down to Uncommon, each
  // accepted when draw x scale < rate x factor (rate: the rarity's entry at
  // the level, else the last rate looked up, starting at 0); Common when none
  // is. rate receives the rate of the answer (Uncommon's for Common).
  static Rarity RollBoundedQuality(float& rate, float scale, const ThanDenConfig& config, int32_t level,
                                   float factor);

  // ---- names -------------------------------------------------------------------

  // A random name among the item definitions (name -> CauHinhTrangBi, in
  // their order) of that type (Loai) and rarity (Pham); "" without drawing
  // when there is none. The map's values may be records or pointers to them.
  template <class Map>
  static std::string ItemName(Rarity rarity, EquipSlot type, const Map& itemDefs) {
    std::vector<std::string_view> names;
    for (const auto& [name, def] : itemDefs) {
      const auto* d = ConfigPtr(def);
      if (d && d->Loai == static_cast<int32_t>(type) && d->Pham == static_cast<int32_t>(rarity))
        names.push_back(name);
    }
    return PickName(names);
  }
  template <class Map>
  static std::string ItemName(Rarity rarity, EquipSlot type, const std::shared_ptr<Map>& itemDefs) {
    return itemDefs ? ItemName(rarity, type, *itemDefs) : std::string();
  }
  // A random pet name (name -> PetConfig) of that rarity; "" when none.
  template <class Map>
  static std::string PetName(Rarity rarity, const Map& pets) {
    std::vector<std::string_view> names;
    for (const auto& [name, pet] : pets) {
      const auto* p = ConfigPtr(pet);
      if (p && p->rarity == static_cast<int32_t>(rarity)) names.push_back(name);
    }
    return PickName(names);
  }
  template <class Map>
  static std::string PetName(Rarity rarity, const std::shared_ptr<Map>& pets) {
    return pets ? PetName(rarity, *pets) : std::string();
  }

 private:
  template <class V>
  static const auto* ConfigPtr(const V& v) {
    if constexpr (requires { v.get(); }) {
      return v.get();
    } else if constexpr (std::is_pointer_v<V>) {
      return v;
    } else {
      return &v;
    }
  }
  static std::string PickName(const std::vector<std::string_view>& names);
};

// Puts a source in place for its lifetime, then restores the previous one.
class RandomUtils::ScopedSource {
 public:
  explicit ScopedSource(std::shared_ptr<Source> source) : previous_(RandomUtils::SetSource(std::move(source))) {}
  ~ScopedSource() { RandomUtils::SetSource(std::move(previous_)); }
  ScopedSource(const ScopedSource&) = delete;
  ScopedSource& operator=(const ScopedSource&) = delete;

 private:
  std::shared_ptr<Source> previous_;
};
