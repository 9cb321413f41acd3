/*
 * Stores each player's merchant stock and works out the times by which it is renewed. Update
 * writes into the one row kept under the merchant's GID. The time functions touch no table:
 * RefreshWindowStart aligns an instant to windows counted from midnight, and RefreshPeriod turns a
 * number of minutes into a time span.
 */
#include "FakeServer/Database/MerchantUI.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Rewards.h"

namespace {
using Table = TableBase<MerchantData, TableId::MerchantData>;
}

RowCopy<MerchantData> MerchantUI::Get(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void MerchantUI::Update(const Ref<MerchantData>& merchant) {
  if (!merchant) return;
  auto table = Table::Open();
  if (!table) return;
  const int64_t gid = merchant->GID;
  Ref<MerchantData> row = table->GetOrCreateStored(PlayerKey(gid), [gid] {
    auto fresh = New<MerchantData>();
    fresh->GID = gid;
    return fresh;
  });
  // The caller may hold the stored row itself, and then nothing is left to copy.
  if (row == merchant) return;
  row->lastRefresh = merchant->lastRefresh;
  row->items = merchant->items;
  row->prices = merchant->prices;
  row->purchased = merchant->purchased;
  row->refreshCount = merchant->refreshCount;
}

engine::DateTime MerchantUI::RefreshWindowStart(engine::DateTime t, float refreshMinutes) {
  // The negated comparison also catches NaN, which a plain test for 0 or below would let through.
  if (!(refreshMinutes > 0.0f)) return t;
  const engine::DateTime midnight = t.Date();
  const float minutes = static_cast<float>(t.TimeOfDay().TotalMinutes());
  // With 240-minute windows, 10:50 is minute 650; 650 / 240 floors to 2, so the start is minute
  // 480, 08:00. Counting restarts at midnight, so a day's last window is cut short when the length
  // does not divide 1440.
  float windows = std::floor(minutes / refreshMinutes);
  if (!(windows > 0.0f)) return midnight;  // also for an infinite window length
  // The single-precision minutes may round up past t; the start is never
  // later than t.
  engine::DateTime start = midnight.AddMinutes(windows * refreshMinutes);
  while (start > t && windows > 0.0f) {
    windows -= 1.0f;
    start = midnight.AddMinutes(windows * refreshMinutes);
  }
  return start;
}

engine::DateTime MerchantUI::RefreshWindowStart(engine::DateTime t) {
  return RefreshWindowStart(t, ConfigManager::Merchant ? ConfigManager::Merchant->RefreshMinutes : 0.0f);
}

std::optional<engine::TimeSpan> MerchantUI::RefreshPeriod(float refreshMinutes) {
  const double minutes = refreshMinutes;
  if (!(minutes > 0.0)) return std::nullopt;
  // Casting a double beyond the int64_t range is undefined behaviour, so the limit is tested
  // before the conversion.
  const double longest = static_cast<double>(std::numeric_limits<int64_t>::max()) / engine::TimeSpan::TicksPerMinute;
  if (!(minutes < longest)) return std::nullopt;  // infinity too
  return engine::TimeSpan::FromTicks(static_cast<int64_t>(minutes * engine::TimeSpan::TicksPerMinute));
}
