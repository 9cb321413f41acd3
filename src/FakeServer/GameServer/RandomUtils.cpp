/*
 * Turns draws from one shared source into numbers, weighted picks, rarities and names. For a plain
 * rarity roll, RatesAt builds the rate vector of a level, WeightedPick turns it and one draw into
 * an index, and AsRarity maps the index to a rarity. The pity rolls go through PityRub, which
 * reaches its counters through CounterAccess, so saved and caller-held counters follow the same
 * steps. The source is shared, so an extra or missing draw shifts the later results under a fixed
 * seed.
 */
#include "FakeServer/GameServer/RandomUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/Config/PetConfig.h"
#include "ShareClientServer/RandomSource.h"

namespace {

// The server's own generator: a 64-bit Mersenne twister.
class GeneratorSource final : public RandomUtils::Source {
 public:
  GeneratorSource() : generator_(TimeSeed()) {}

  void Seed(uint64_t seed) { generator_.seed(seed); }

  // The top 53 bits fit a double's precision exactly, so the largest result is 1 - 2^-53 and 1
  // itself cannot occur.
  double NextDouble() override { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

  int32_t NextInt(int32_t a, int32_t b) override {
    // Unbiased: draws past the last whole multiple of the range are redrawn.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    // For range 10, max % 10 is 5, so limit is max - 5 and the six values from there up to max are
    // redrawn; those below split evenly over the ten remainders. A range of 0 would divide by
    // zero, hence the a < b precondition.
    const uint64_t limit = max - max % range;
    uint64_t x = generator_();
    while (x >= limit) x = generator_();
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(x % range));
  }

 private:
  static uint64_t TimeSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<uint64_t>(std::random_device{}()) << 32);
  }

  std::mt19937_64 generator_;
};

struct State {
  GeneratorSource generator;
  std::shared_ptr<RandomUtils::Source> source;  // null: the generator
};

State& Shared() {
  static State state;
  return state;
}

// Looked up anew for each draw, so a change of source takes effect at the next one. Do not keep
// the reference, as SetSource can release the object behind it.
RandomUtils::Source& Current() {
  State& s = Shared();
  return s.source ? *s.source : s.generator;
}

float Clean(float w) { return (w > 0.0f && std::isfinite(w)) ? w : 0.0f; }

RandomUtils::RateVector RatesAt(const MapRef<std::string, ListRef<float>>& rates, int32_t level) {
  RandomUtils::RateVector v{};
  if (level < 1 || !rates) return v;
  for (std::size_t r = 0; r < RandomUtils::kRarityCount; ++r) {
    auto it = rates->find(engine::EnumName(static_cast<Rarity>(r)));
    if (it == rates->end() || !it->second) continue;
    const std::vector<float>& list = *it->second;
    // Levels count from 1: level 3 needs at least three entries and reads list[2]. A shorter list
    // leaves the rarity at the 0 set above.
    if (list.size() >= static_cast<std::size_t>(level)) v[r] = Clean(list[static_cast<std::size_t>(level - 1)]);
  }
  return v;
}

Rarity AsRarity(int32_t index) { return index < 0 ? RandomUtils::kNoRarity : static_cast<Rarity>(index); }

// Percent x 1000, rounded half to even.
int32_t RateCode(float share) {
  const float code = share * 1000.0f;
  // Tested before the cast, which would be undefined outside int32; NaN fails the test too and
  // gives 0.
  if (!(code > -2147483648.0f && code < 2147483648.0f)) return 0;
  return static_cast<int32_t>(std::nearbyint(code));
}

int32_t Threshold(float share) {
  return TichLuyUI::RollThreshold(share, [](int32_t a, int32_t b) { return RandomUtils::RandomInt(a, b); });
}

// A head start below 30 % of the threshold.
int32_t HeadStart(int32_t threshold) {
  // For threshold 50 the bound is 15 and the result 0 to 14; for thresholds 0 to 3 the bound is 0,
  // and RandomInt answers 0 without a draw.
  return RandomUtils::RandomInt(0, static_cast<int32_t>(static_cast<int64_t>(threshold) * 30 / 100));
}

// Progress rescaled to a new threshold: cur x newMax / oldMax, truncating.
int32_t Rescale(int32_t cur, int32_t newMax, int32_t oldMax) {
  // 20 of 50 rescaled to 30 gives 600 / 50 = 12. An old maximum of 0 has no ratio to keep, so
  // progress restarts at 0.
  if (oldMax == 0) return 0;
  const int64_t v = static_cast<int64_t>(cur) * newMax / oldMax;
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// Counters of one rub: where they are read from and written to.
struct CounterAccess {
  virtual ~CounterAccess() = default;
  virtual std::optional<TichLuyData> Read(const std::string& key) = 0;
  virtual void Write(const std::string& key, const TichLuyData& counter) = 0;
};

Rarity PityRub(const ThanDenConfig& config, int32_t level, CounterAccess& counters, int64_t gid) {
  RandomUtils::RateVector weights = RandomUtils::LampRates(config, level);
  // Taken once before the walk, so each share is of all the weights: with 60, 30, 8 and 2 the 8 is
  // still 8 % after the 2 has been zeroed.
  float sum = 0.0f;
  for (float w : weights) sum += w;
  for (int32_t r = static_cast<int32_t>(Rarity::Divine); r >= static_cast<int32_t>(Rarity::Rare); --r) {
    const float w = weights[static_cast<std::size_t>(r)];
    // A rarity without weight leaves its counter untouched in this rub. Past this test sum is
    // above 0, so the division is defined.
    if (!(w > 0.0f)) continue;
    const float share = w * 100.0f / sum;
    const int32_t code = RateCode(share);
    const std::string key = RandomUtils::PityCounterKey(static_cast<Rarity>(r));

    std::optional<TichLuyData> read = counters.Read(key);
    TichLuyData c;
    if (!read) {
      c.Name = key;
      c.GID = gid;
      c.MaxValue = Threshold(share);
      c.CurValue = HeadStart(c.MaxValue);
      c.Rate = code;
      counters.Write(key, c);
    } else {
      c = *read;
      // Rounded codes are compared instead of float shares, so a difference lost in the rounding
      // keeps the threshold.
      if (c.Rate != code) {
        const int32_t fresh = Threshold(share);
        c.CurValue = Rescale(c.CurValue, fresh, c.MaxValue);
        c.MaxValue = fresh;
        c.Rate = code;
        counters.Write(key, c);
      }
    }
    // Tested before the increment: from 0 with threshold 5, five advances raise the counter to 5
    // and the next visit yields. The return ends the walk, so lower rarities do not advance in
    // that rub, while higher ones already have.
    if (c.CurValue >= c.MaxValue) {
      c.CurValue = 0;
      c.MaxValue = Threshold(share);
      c.Rate = code;
      counters.Write(key, c);
      return static_cast<Rarity>(r);
    }
    c.CurValue += 1;  // below MaxValue, so it cannot overflow
    counters.Write(key, c);
    // Removed from the weights so the final pick cannot give this rarity outside its counter; with
    // Common 60 and Uncommon 30 left, Common has 60 chances in 90.
    weights[static_cast<std::size_t>(r)] = 0.0f;
  }
  return AsRarity(RandomUtils::WeightedPick(weights));
}

struct SavedCounters final : CounterAccess {
  explicit SavedCounters(int64_t g) : gid(g) {}
  std::optional<TichLuyData> Read(const std::string& key) override {
    Ref<TichLuyData> row = TichLuyUI::Get(gid, key);
    if (!row) return std::nullopt;
    return *row;
  }
  void Write(const std::string& key, const TichLuyData& c) override {
    TichLuyUI::Save(gid, key, c.CurValue, c.MaxValue, c.Rate);
  }
  int64_t gid;
};

struct HeldCounters final : CounterAccess {
  explicit HeldCounters(engine::OrderedMap<std::string, TichLuyData>& m) : map(m) {}
  std::optional<TichLuyData> Read(const std::string& key) override {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
  }
  void Write(const std::string& key, const TichLuyData& c) override { map.insert_or_assign(key, c); }
  engine::OrderedMap<std::string, TichLuyData>& map;
};

}  // namespace

// ---- the generator --------------------------------------------------------------

void RandomUtils::Seed(uint64_t seed) { Shared().generator.Seed(seed); }

std::shared_ptr<RandomUtils::Source> RandomUtils::SetSource(std::shared_ptr<Source> source) {
  // The old source is moved out before the new one goes in, so it stays alive for the caller, who
  // can pass it back to restore it.
  std::shared_ptr<Source> previous = std::move(Shared().source);
  Shared().source = std::move(source);
  return previous;
}

// ---- plain draws ------------------------------------------------------------------

float RandomUtils::RandomFloat() {
  // 1 - 2^-53 is a double below 1 but rounds to 1.0f, hence the upper test. The negated comparison
  // also catches NaN from a replacement source.
  const float f = static_cast<float>(Current().NextDouble());
  if (!(f >= 0.0f)) return 0.0f;
  if (f >= 1.0f) return std::nextafter(1.0f, 0.0f);
  return f;
}

int32_t RandomUtils::RandomInt(int32_t a, int32_t b) {
  // Equal bounds use no draw, unlike RandomLong, which draws first and then compares. Reversed
  // bounds must stop here, because NextInt needs a < b.
  if (b == a) return a;
  if (b < a) {
    throw std::invalid_argument("RandomUtils::RandomInt: upper bound " + std::to_string(b) + " is below " +
                                std::to_string(a));
  }
  return Current().NextInt(a, b);
}

int32_t RandomUtils::RandomIndex(int32_t n) { return RandomInt(0, n); }

int64_t RandomUtils::RandomLong(int64_t a, int64_t b) {
  const double d = Current().NextDouble();
  if (a == b) return a;
  // 128 bits hold the difference of any two int64 values. It is negative for b < a, and the result
  // then lies in (b, a]: a = 10, b = 5 and draw 0.9 give trunc(-4.5) = -4, so 6.
  const __int128 diff = static_cast<__int128>(b) - static_cast<__int128>(a);
  const long double offset = std::trunc(static_cast<long double>(d) * static_cast<long double>(diff));
  __int128 r = static_cast<__int128>(a) + static_cast<__int128>(offset);
  // The product may round onto b itself for ranges beyond 2^53.
  const __int128 lo = b > a ? static_cast<__int128>(a) : static_cast<__int128>(b) + 1;
  const __int128 hi = b > a ? static_cast<__int128>(b) - 1 : static_cast<__int128>(a);
  r = std::clamp(r, lo, hi);
  return static_cast<int64_t>(r);
}

// ---- picks by weight ----------------------------------------------------------------

int32_t RandomUtils::WeightedPick(std::span<const float> weights) {
  float sum = 0.0f;
  for (float w : weights) sum += Clean(w);
  // For weights 1, 3 and 4 and draw 0.5 the target is 4; the running totals 1, 4, 8 pick index 2,
  // as 4 < 4 fails.
  const float target = sum * RandomFloat();
  float total = 0.0f;
  int32_t last = -1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const float w = Clean(weights[i]);
    // Skipped before last is set, so the fallback at the end cannot answer an index with weight 0.
    if (w == 0.0f) continue;
    total += w;
    last = static_cast<int32_t>(i);
    if (target < total) return last;
  }
  // Only a product rounded up onto the sum gets here with weights to pick:
  // the top belongs to the last of them.
  return last;
}

RandomUtils::RateVector RandomUtils::GachaRates(const GachaConfig& config, int32_t level) {
  return RatesAt(config.rates, level);
}

RandomUtils::RateVector RandomUtils::LampRates(const ThanDenConfig& config, int32_t level) {
  return RatesAt(config.rates, level);
}

Rarity RandomUtils::RollGachaRarity(const GachaConfig& config, int32_t level) {
  const RateVector v = GachaRates(config, level);
  return AsRarity(WeightedPick(v));
}

Rarity RandomUtils::RollLampRarity(const ThanDenConfig& config, int32_t level) {
  const RateVector v = LampRates(config, level);
  return AsRarity(WeightedPick(v));
}

EquipSlot RandomUtils::RollItemType(const ThanDenConfig& config) {
  static constexpr EquipSlot kTypes[] = {EquipSlot::VuKhi, EquipSlot::Giap, EquipSlot::Mu, EquipSlot::Tay,
                                         EquipSlot::Chan};
  // Filled in the order of kTypes, so the picked index maps straight back to a type. The lookups
  // come before the draw, so a failed one uses no draw.
  std::array<float, std::size(kTypes)> weights{};
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    const std::string name = engine::EnumName(kTypes[i]);
    if (!config.ratesByLoai) throw std::runtime_error("the lamp configuration has no item-type weights");
    auto it = config.ratesByLoai->find(name);
    if (it == config.ratesByLoai->end())
      throw std::runtime_error("the lamp configuration has no weight for item type " + name);
    weights[i] = it->second;
  }
  const int32_t picked = WeightedPick(weights);
  return picked < 0 ? kNoItemType : kTypes[picked];
}

// ---- lamp rolls with pity counters ------------------------------------------------

std::string RandomUtils::PityCounterKey(Rarity rarity) {
  // The key finds a counter again; a change to either name would make PityRub miss the old counter
  // and start a new one.
  return std::string(consts::LampBuildingName) + engine::EnumName(rarity);
}

Rarity RandomUtils::RollLampItem(int64_t gid, const ThanDenConfig& config, int32_t level) {
  SavedCounters counters(gid);
  return PityRub(config, level, counters, gid);
}

Rarity RandomUtils::RollLampItemWithPity(int64_t gid, const ThanDenConfig& config, int32_t level,
                                         engine::OrderedMap<std::string, TichLuyData>& counters) {
  HeldCounters held(counters);
  return PityRub(config, level, held, gid);
}

Rarity RandomUtils::RollBoundedQuality(float& rate, float scale, const ThanDenConfig& config, int32_t level,
                                       float factor) {
  rate = 0.0f;
  for (int32_t r = static_cast<int32_t>(Rarity::Max); r >= static_cast<int32_t>(Rarity::Uncommon); --r) {
    if (level >= 1 && config.rates) {
      auto it = config.rates->find(engine::EnumName(static_cast<Rarity>(r)));
      if (it != config.rates->end() && it->second && it->second->size() >= static_cast<std::size_t>(level))
        rate = (*it->second)[static_cast<std::size_t>(level - 1)];
    }
    // Each rarity tried takes its own draw, so the number used depends on where the loop stops.
    // With scale 100, factor 2 and rate 5, a draw below 0.1 is accepted.
    if (RandomFloat() * scale < rate * factor) return static_cast<Rarity>(r);
  }
  return Rarity::Common;
}

// ---- names ------------------------------------------------------------------------

std::string RandomUtils::PickName(const std::vector<std::string_view>& names) {
  // Needed because RandomIndex(0) answers 0, which would read past the end of an empty list.
  if (names.empty()) return std::string();
  return std::string(names[static_cast<std::size_t>(RandomIndex(static_cast<int32_t>(names.size())))]);
}

namespace {

class ServerRandomSource final : public RandomSource {
 public:
  int32_t WeightedPick(std::span<const float> weights) override { return RandomUtils::WeightedPick(weights); }
  // Empty or reversed ranges answer a without a draw here, whereas RandomUtils::RandomLong draws
  // first and accepts b < a. RandomIndex below likewise answers 0 for a negative n instead of
  // throwing.
  int64_t RandomLong(int64_t a, int64_t b) override { return b <= a ? a : RandomUtils::RandomLong(a, b); }
  int32_t RandomIndex(int32_t n) override { return n <= 0 ? 0 : RandomUtils::RandomIndex(n); }
  float RangeInclusive(float min, float max) override { return min + RandomUtils::RandomFloat() * (max - min); }
};

}  // namespace

RandomSource& RandomUtils::AsRandomSource() {
  static ServerRandomSource source;
  return source;
}
