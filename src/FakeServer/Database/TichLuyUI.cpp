/*
 * Keeps named counters per player in a table and computes the threshold stored with them. Get and
 * Save open the table anew on each call and find a row by player and name; both answer copies, so
 * a counter changes only through another Save. RollThreshold draws the spread and leaves the
 * arithmetic to ThresholdFor, and neither touches the table.
 */
#include "FakeServer/Database/TichLuyUI.h"

#include <cmath>
#include <limits>

#include "FakeServer/Database/TableBase.h"

ENGINE_JSON_DEFINE(TichLuyData, ID, Name, GID, MaxValue, CurValue, Rate)

Ref<TichLuyData> TichLuyData::Clone() const { return New<TichLuyData>(*this); }

namespace {

using Table = TableBase<TichLuyData, TableId::TichLuyData>;

// The predicate holds a view of the name, not a copy, so it must not outlive the caller's text. A
// row with a null Name never matches.
auto NameIs(std::string_view name) {
  return [name](const TichLuyData& c) { return c.Name && *c.Name == name; };
}

}  // namespace

Ref<TichLuyData> TichLuyUI::Get(int64_t gid, std::string_view name) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->Find(gid, NameIs(name));
}

Ref<TichLuyData> TichLuyUI::Save(int64_t gid, std::string_view name, int32_t curValue, int32_t maxValue,
                                 int32_t rate) {
  auto table = Table::Open();
  if (!table) return nullptr;
  Ref<TichLuyData> row = table->FindStored(gid, NameIs(name));
  if (!row) {
    auto fresh = New<TichLuyData>();
    fresh->Name = std::string(name);
    row = table->InsertRow(gid, std::move(fresh));
  }
  row->CurValue = curValue;
  row->MaxValue = maxValue;
  row->Rate = rate;
  return TypedTable<TichLuyData>::Copy(row);
}

int32_t TichLuyUI::ThresholdFor(float rate, int32_t k) {
  if (!(rate > 0.0f)) return 0;
  const float q = 100.0f / rate;
  // k is a percentage of q: a rate of 3 with k = -10 gives 33.33 - 3.33, so 30.
  const float v = q + (q * static_cast<float>(k)) / 100.0f;
  // Floats below 2^31 round to a value that fits; anything else (a tiny rate,
  // an infinite q) is beyond every reachable count.
  if (!(v < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  if (!(v > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  // With the default rounding mode a tie goes to the even number: rate 40 and k = 0 give 2.5,
  // which becomes 2.
  return static_cast<int32_t>(std::nearbyint(v));
}

int32_t TichLuyUI::RollThreshold(float rate, const RandomIntFn& randomInt) {
  // Returning here leaves randomInt uncalled, so such a rate uses up no draw.
  if (!(rate > 0.0f)) return 0;
  return ThresholdFor(rate, randomInt(-10, 11));
}
