/*
 * Reconciles a player's saved offer rows with the cash-shop definitions and answers the result as
 * a list, beside small lookups and setters on the same rows. BuildOfferList checks what it needs,
 * then hands over to a short-lived OfferListBuild: Run brings the rows up to date section by
 * section, and Answer assembles the output afterwards. The build keeps two parallel vectors, the
 * row views and the definitions attached to them, joined by index alone. During a build the
 * definitions stay out of the stored rows; only answered copies carry them.
 */
#include "FakeServer/Database/OfferStoreUI.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

using Table = TableBase<OfferStoreData, TableId::OfferStoreData>;
using engine::DateTime;
using engine::TimeSpan;

// The four parts are days, hours, minutes and seconds; InMinutes below fills the third one
// instead.
TimeSpan Days(int32_t days) { return TimeSpan(days, 0, 0, 0); }

// t moved on by the fewest whole steps that bring it to target or later
// (t itself when it is there already).
DateTime StepUntil(DateTime t, TimeSpan step, DateTime target) {
  if (!(t < target)) return t;
  const int64_t gap = (target - t).Ticks();
  // Rounds the division up, and step must not be zero. A gap of 2 days 10 hours with a step of 1
  // day gives 2 + 1 = 3 steps; a gap of exactly 2 days gives 2. Moving by whole steps keeps the
  // time of day of t when the step is in days.
  const int64_t steps = gap / step.Ticks() + (gap % step.Ticks() != 0 ? 1 : 0);
  return t.AddTicks(steps * step.Ticks());
}

// The stored row of the player with that package (the first listed).
template <class View>
Ref<OfferStoreData> StoredOf(View& table, int64_t gid, std::string_view packageName) {
  // A null PackageName never matches; it is tested before it is dereferenced.
  return table.FindStored(gid, [&](const OfferStoreData& r) { return r.PackageName && *r.PackageName == packageName; });
}

// One build of the offer list. The player's rows are read through views:
// a build that changes no row leaves the table unmarked. Every change of a
// row goes through the table (ChangeRow), which marks it first.
class OfferListBuild {
 public:
  // Holds info and table by reference, so both must outlive the build. The developer flag is read
  // once here, so every section of one build applies the same gates.
  OfferListBuild(UserInfo& info, int64_t gid, TypedTable<OfferStoreData>& table)
      : info_(info), gid_(gid), table_(table), rows_(table.ListViews(gid)),
        developer_(OfferStoreUI::IsDeveloperMode()) {
    // configs_ must stay as long as rows_: it is sized here and grows with each Create.
    configs_.resize(rows_->size());
  }

  // The order fixes where new rows land in the answer. When two sections name the same id, the
  // later one finds the existing row and its Attach replaces the earlier definition.
  void Run() {
    GemPacks();
    UnlimitedPacks(CashShopUtils::OffersOfFamily2());
    UnlimitedPacks(CashShopUtils::OffersOfFamily5());
    OneTimePacks();
    FeatureOffers();
    Boosters();
    ChapterOffers();
    LongOffers(OfferType::Hero, [](const Ref<OfferStoreConfig>& def) { return def; });
    LongOffers(OfferType::Premium, [this](const Ref<OfferStoreConfig>& def) { return PremiumConfig(def); });
    // Farmer rows carry their own clone of the definition, whereas Hero rows share the
    // configuration's object.
    LongOffers(OfferType::Farmer, [](const Ref<OfferStoreConfig>& def) { return def->Clone(); });
    DailyShop();
    PermanentOffers();
  }

  // A row with a definition attached is answered as a copy that carries
  // it; any other row as the stored row itself (table_rows::AnswerList).
  ListRef<Ref<OfferStoreData>> Answer(bool removeSoldOut) const {
    auto answer = NewList<Ref<OfferStoreData>>();
    answer->reserve(rows_->size());
    for (std::size_t i = 0; i < rows_->size(); ++i) {
      const RowView<OfferStoreData>& row = (*rows_)[i];
      // Tested after all upkeep, so a row whose stock was just refilled is kept. Only StockCount
      // counts here, not BuyCount or the expiry.
      if (removeSoldOut && row->StockCount <= 0) continue;
      if (!configs_[i].attached) {
        // The cast only fits the list's element type. This is still the table's own row, and a
        // write through it would bypass ChangeRow and its marking.
        answer->push_back(std::const_pointer_cast<OfferStoreData>(row));
        continue;
      }
      // The definition goes into a clone, so the stored row stays without it.
      Ref<OfferStoreData> copy = row->Clone();
      copy->config = configs_[i].config;
      answer->push_back(std::move(copy));
    }
    return answer;
  }

 private:
  struct Attached {
    bool attached = false;
    Ref<OfferStoreConfig> config;
  };

  // ---- rows -------------------------------------------------------------------

  // The index in rows_ of the player's row of the offer id; -1 when none.
  std::ptrdiff_t Find(const std::string& id) const {
    // Rows created earlier in this build are searched too, so an id is not created twice.
    for (std::size_t i = 0; i < rows_->size(); ++i) {
      const Text& name = (*rows_)[i]->PackageName;
      if (name && *name == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }

  // A new row, stored, at the end of the list; answers its index.
  std::ptrdiff_t Create(const std::string& id, OfferType type, DateTime expire, int16_t bonus, int32_t stock) {
    auto row = New<OfferStoreData>();
    row->GID = gid_;
    row->PackageName = id;
    row->Type = type;
    row->ExpireTime = expire;
    row->BonusRate = bonus;
    row->StockCount = stock;
    table_.InsertRow(gid_, row);
    // The same object that went into the table joins the list. The push may move the list's
    // storage, so callers keep the index and ask At again rather than hold a reference across a
    // Create.
    rows_->push_back(row);
    // Without this entry Attach and Answer would index past the end of configs_.
    configs_.emplace_back();
    return static_cast<std::ptrdiff_t>(rows_->size() - 1);
  }

  // i must come from Find or Create and not be -1, which the cast would turn into a huge index.
  const RowView<OfferStoreData>& At(std::ptrdiff_t i) const { return (*rows_)[static_cast<std::size_t>(i)]; }
  // Runs change(OfferStoreData&) on the stored row of a listed view.
  template <class Change>
  void Modify(const RowView<OfferStoreData>& row, Change&& change) {
    table_.ChangeRow(row, std::forward<Change>(change));
  }
  void Attach(std::ptrdiff_t i, Ref<OfferStoreConfig> config) {
    configs_[static_cast<std::size_t>(i)] = Attached{true, std::move(config)};
  }

  // ---- upkeep rules -------------------------------------------------------------

  void StockFloor(const RowView<OfferStoreData>& row) {
    // A stock of 999 becomes 1000 and 1000 stays. Testing before Modify, as the other rules do
    // too, keeps an unchanged row from marking the table.
    if (row->StockCount >= OfferStoreUI::kUnlimitedStockFloor) return;
    Modify(row, [](OfferStoreData& r) { r.StockCount = OfferStoreUI::kUnlimitedStockFloor; });
  }
  void StockRefill(const RowView<OfferStoreData>& row) {
    // Only an empty stock is refilled: 0 becomes 1, while 5 stays 5. As this runs before Answer,
    // these offers are not dropped as sold out.
    if (row->StockCount >= 1) return;
    Modify(row, [](OfferStoreData& r) { r.StockCount = 1; });
  }
  void BonusRule(const RowView<OfferStoreData>& row, const OfferStoreConfig& def) {
    // Recomputed on each build from the lifetime count, so the first recorded purchase switches
    // the row from 100 to the definition's Bonus.
    const int16_t wanted = row->AllTimeBuyCount == 0 ? OfferStoreUI::kFirstPurchaseBonus : def.Bonus;
    if (row->BonusRate == wanted) return;
    Modify(row, [wanted](OfferStoreData& r) { r.BonusRate = wanted; });
  }
  void Renew(const RowView<OfferStoreData>& row, int32_t stepDays, int32_t horizonDays) {
    // With (180, 30), an expiry 20 days away is 10 days short of the horizon, takes one step and
    // ends 200 days away. With (3600, 3600), one 29 days away also takes one step and ends 3629
    // days away. An expiry 30 or more days away is left alone.
    if (!(row->ExpireTime < TimeUtils::UtcNow() + Days(OfferStoreUI::kRenewalThresholdDays))) return;
    const DateTime expire = StepUntil(row->ExpireTime, Days(stepDays), TimeUtils::UtcNow() + Days(horizonDays));
    Modify(row, [expire](OfferStoreData& r) { r.ExpireTime = expire; });
  }
  void DailyRefresh(const RowView<OfferStoreData>& row) {
    // One clock reading serves both the test and the target. A row that expired at 00:00 on the
    // 3rd, seen at 10:00 on the 5th, moves three days to 00:00 on the 6th, so skipped days are
    // caught up in one change.
    const DateTime now = TimeUtils::UtcNow();
    if (!(row->ExpireTime < now)) return;
    const DateTime expire = StepUntil(row->ExpireTime, Days(OfferStoreUI::kDailyShopPeriodDays), now);
    // A new day sells one again; kept in the table too, so that the purchase
    // check (which reads the stored row) agrees with the list.
    Modify(row, [expire](OfferStoreData& r) {
      r.BuyCount = 0;
      r.ExpireTime = expire;
      r.StockCount = 1;
    });
  }

  DateTime Now() const { return TimeUtils::UtcNow(); }
  DateTime InDays(int32_t days) const { return Now() + Days(days); }
  DateTime InMinutes(int32_t minutes) const { return Now() + TimeSpan(0, 0, minutes, 0); }

  const ProgressData& Progress() {
    // The record is cached in the caller's UserInfo, so later sections and the caller see the same
    // one. A player without a saved record gets a default one here, which is not written to any
    // table.
    if (!info_.Progress) info_.Progress = ProgressUI::Get(gid_);
    if (!info_.Progress) info_.Progress = New<ProgressData>();
    return *info_.Progress;
  }

  // ---- sections -------------------------------------------------------------------

  void GemPacks() {
    for (const auto& [id, def] : CashShopUtils::OffersOfFamily4()) {
      std::ptrdiff_t i = Find(id);
      if (i < 0)
        i = Create(id, OfferType::GemOffer, InDays(OfferStoreUI::kLongPeriodDays), OfferStoreUI::kFirstPurchaseBonus,
                   OfferStoreUI::kUnlimitedStock);
      // New rows pass through the same upkeep. Their stock is above the floor and their 180 days
      // are beyond the renewal threshold, so neither rule changes them.
      StockFloor(At(i));
      BonusRule(At(i), *def);
      Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  // No bonus rule runs here: a new row starts at 0, and a rate set later through SetBonusRate
  // survives the build.
  void UnlimitedPacks(const OfferConfigMap& defs) {
    for (const auto& [id, def] : defs) {
      std::ptrdiff_t i = Find(id);
      if (i < 0)
        i = Create(id, OfferType::GemOffer, InDays(OfferStoreUI::kLongPeriodDays), 0, OfferStoreUI::kUnlimitedStock);
      StockFloor(At(i));
      Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  void OneTimePacks() {
    for (const auto& [id, def] : CashShopUtils::OffersOfFamily1()) {
      std::ptrdiff_t i = Find(id);
      if (i < 0) i = Create(id, OfferType::GemOffer, InDays(OfferStoreUI::kLongPeriodDays), 0, 1);
      // The stock is not topped up, so a pack at 0 stays at 0 while its expiry is still renewed.
      Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  void FeatureOffers() {
    for (const auto& [id, def] : CashShopUtils::OffersOfFamily6()) {
      std::ptrdiff_t i = Find(id);
      if (i < 0) {
        // Called for its effect: info_.Progress is filled before info_ goes to the lock test.
        Progress();
        if (!developer_ && UserInfoUtils::IsLockingTinhNang(info_, id)) continue;
        i = Create(id, OfferType::GemOffer, InMinutes(def->MinuteOnStock), 0, 1);
      }
      // An offer not yet bought keeps its first expiry and runs out after MinuteOnStock minutes.
      // Its row remains, so later builds find it and do not start the time again.
      if (At(i)->BuyCount >= 1) Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  void Boosters() {
    const OfferConfigMap defs = CashShopUtils::OffersOfType(OfferType::Booster);
    if (defs.empty()) return;
    const ProgressData& progress = Progress();
    // Developer mode makes all missing boosters at once, whatever their chapter, and leaves the
    // loss counter alone.
    if (developer_) {
      for (const auto& [id, def] : defs)
        if (Find(id) < 0) Create(id, OfferType::Booster, InMinutes(def->MinuteOnStock), 0, 1);
      return;
    }
    const std::string counter = OfferStoreUI::LossCounterName(progress.Chap, progress.Level);
    const Ref<GamerCounter> losses = GamerCounterUI::Get(gid_, counter);
    // A missing counter means no losses. Reaching the threshold exactly is enough: with a
    // threshold of 3, a count of 3 passes and 2 does not.
    if (!losses || losses->Count < ConfigManager::GetBoosterLossThreshold()) return;
    for (const auto& [id, def] : defs) {
      // Boosters the player already has a row for are passed over, so the next one of the same
      // chapter gets its turn.
      if (Find(id) >= 0 || def->ChapterUnlock != progress.Chap) continue;
      Create(id, OfferType::Booster, InMinutes(def->MinuteOnStock), 0, 1);
      // Reset only after a row was made. When no booster qualifies, the count stays and the next
      // build tries again.
      GamerCounterUI::Set(gid_, counter, 0);
      return;
    }
  }

  void ChapterOffers() {
    const OfferConfigMap defs = CashShopUtils::OffersOfType(OfferType::Chapter);
    if (defs.empty()) return;
    const int32_t chapter = Progress().Chap;
    for (const auto& [id, def] : defs) {
      std::ptrdiff_t i = Find(id);
      if (i < 0) {
        // The gate applies to creation only: at chapter 3 an offer with ChapterUnlock 3 is made
        // and one with 4 is not. A row that exists is kept up without looking at the chapter.
        if (!developer_ && chapter < def->ChapterUnlock) continue;
        i = Create(id, OfferType::Chapter, InDays(OfferStoreUI::kLongPeriodDays), 0, 1);
      }
      Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  template <class ConfigOf>
  void LongOffers(OfferType type, ConfigOf&& configOf) {
    for (const auto& [id, def] : CashShopUtils::OffersOfType(type)) {
      std::ptrdiff_t i = Find(id);
      if (i < 0) i = Create(id, type, InDays(OfferStoreUI::kVeryLongPeriodDays), 0, 1);
      StockRefill(At(i));
      Renew(At(i), OfferStoreUI::kVeryLongPeriodDays, OfferStoreUI::kVeryLongPeriodDays);
      // configOf may answer null; the row then stays unattached and Answer gives the stored row
      // itself.
      if (Ref<OfferStoreConfig> config = configOf(def)) Attach(i, std::move(config));
    }
  }

  // The premium offer shows what the rewarded-ad chest holds, until the pass
  // is bought.
  Ref<OfferStoreConfig> PremiumConfig(const Ref<OfferStoreConfig>& def) const {
    if (info_.Gamer->PremiumPass > 0) return nullptr;
    // Content is replaced below, so the work is done on a clone; writing into def would change the
    // shared configuration for every later reader.
    Ref<OfferStoreConfig> config = def->Clone();
    // Starts from an empty reward, so without a chest, or with one that has no rewards, the offer
    // shows empty content rather than the definition's.
    config->Content = New<GeneralReward>();
    if (Ref<RewardAdsChest> chest = RewardAdsChestUI::Get(gid_); chest && chest->Rewards)
      config->Content->MergeReward(*chest->Rewards);
    return config;
  }

  void DailyShop() {
    for (const auto& [id, def] : CashShopUtils::OffersOfType(OfferType::DailyShop)) {
      std::ptrdiff_t i = Find(id);
      // The bonus is copied at creation only; DailyRefresh does not touch it, so an existing row
      // keeps its rate when the definition changes.
      if (i < 0) i = Create(id, OfferType::DailyShop, Now().Date() + Days(1), def->Bonus, 1);
      DailyRefresh(At(i));
      Attach(i, def);
    }
  }

  void PermanentOffers() {
    for (const auto& [id, def] : CashShopUtils::OffersOfFamily3()) {
      std::ptrdiff_t i = Find(id);
      // The zero time lies far below the renewal threshold, so the Renew that follows moves a new
      // row at once to at least 30 and less than 210 days from now.
      if (i < 0) i = Create(id, OfferType::GemOffer, DateTime(), 0, 1);
      Renew(At(i), OfferStoreUI::kLongPeriodDays, OfferStoreUI::kRenewalThresholdDays);
      Attach(i, def);
    }
  }

  UserInfo& info_;
  int64_t gid_;
  TypedTable<OfferStoreData>& table_;
  RowViews<OfferStoreData> rows_;  // the player's rows, then those made by this build
  std::vector<Attached> configs_;  // by index of rows_
  bool developer_;
};

}  // namespace

RowCopies<OfferStoreData> OfferStoreUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

void OfferStoreUI::Add(const Ref<OfferStoreData>& row) {
  if (!row) return;
  auto table = Table::Open();
  if (!table) return;
  table->InsertRow(row->GID, row);
}

RowCopy<OfferStoreData> OfferStoreUI::FindByName(int64_t gid, std::string_view packageName) {
  auto table = Table::Open();
  if (!table) return nullptr;
  // StoredOf finds the table's own row; the copy keeps the caller's changes out of it.
  return TypedTable<OfferStoreData>::Copy(StoredOf(*table, gid, packageName));
}

void OfferStoreUI::SetConfig(int64_t gid, const Ref<OfferStoreData>& row) {
  if (!row || !row->PackageName) return;
  auto table = Table::Open();
  if (!table) return;
  // In a built list, a definition attached by a section replaces this one on the answered copy.
  if (Ref<OfferStoreData> stored = StoredOf(*table, gid, *row->PackageName)) stored->config = row->config;
}

void OfferStoreUI::SetStock(int64_t gid, std::string_view packageName, int32_t stock) {
  auto table = Table::Open();
  if (!table) return;
  // The value is taken as given, but the next build applies its stock rules again: 10 on a gem
  // pack goes back to 1000.
  if (Ref<OfferStoreData> stored = StoredOf(*table, gid, packageName)) stored->StockCount = stock;
}

void OfferStoreUI::SetBonusRate(int64_t gid, std::string_view packageName, int16_t rate) {
  auto table = Table::Open();
  if (!table) return;
  // For the gem packs of family 4 this lasts only until the next build, where BonusRule sets the
  // rate anew.
  if (Ref<OfferStoreData> stored = StoredOf(*table, gid, packageName)) stored->BonusRate = rate;
}

// The counts are new totals, not amounts to add, so the caller works them out from the row first.
void OfferStoreUI::UpdatePurchase(int64_t gid, std::string_view packageName, int32_t buyCount,
                                  int32_t allTimeBuyCount, engine::DateTime expireTime) {
  auto table = Table::Open();
  if (!table) return;
  if (Ref<OfferStoreData> stored = StoredOf(*table, gid, packageName)) {
    stored->BuyCount = buyCount;
    stored->AllTimeBuyCount = allTimeBuyCount;
    stored->ExpireTime = expireTime;
  }
}

ListRef<Ref<OfferStoreData>> OfferStoreUI::BuildOfferList(UserInfo& info, bool removeSoldOut) {
  // All three checks come before any row is touched, so a refused call leaves the table as it was.
  // Gamer is first because the GID is read from it.
  if (!info.Gamer) throw std::runtime_error("the offer list needs the player's gamer data");
  const int64_t gid = info.Gamer->GID;
  auto table = Table::Open();
  if (!table) throw std::runtime_error("the offer list needs the local server's database");
  if (!CashShopUtils::Config().is_object())
    throw std::runtime_error("the offer list needs the cash-shop configuration");
  OfferListBuild build(info, gid, *table);
  build.Run();
  return build.Answer(removeSoldOut);
}

std::string OfferStoreUI::LossCounterName(int32_t chapter, int32_t level) {
  std::string name(consts::LossCounterPrefix);
  // The separator keeps chapter 1 level 12 apart from chapter 11 level 2, which would both read
  // 112 if run together.
  name += std::to_string(chapter);
  name += consts::LossCounterSeparator;
  name += std::to_string(level);
  return name;
}

bool OfferStoreUI::IsDeveloperMode() {
  const std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Current();
  if (!store) return false;
  // Most requests build the offer list, and a read of the store costs a
  // read transaction: the flag is read again only after a write of it.
  static uint64_t readAt = 0;
  static bool developer = false;
  // The version is taken before the value. A write that lands between the two leaves the older
  // version in readAt, so the next call reads again. As readAt starts at 0, version 0 counts as
  // already read and answers off.
  if (const uint64_t version = store->Version(consts::DeveloperFlagPrefKey); version != readAt) {
    developer = store->GetInt(consts::DeveloperFlagPrefKey, 0) != 0;
    readAt = version;
  }
  return developer;
}
