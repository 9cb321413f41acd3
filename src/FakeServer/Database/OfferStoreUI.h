#pragma once
// The player's shop offers: OfferStoreData rows under row ids, one per offer
// id (PackageName) of a player, listed through the player index. Saved with
// PROP_OFFERS; no operation asks for a save itself.
//
// BuildOfferList brings the player's rows into line with the cash-shop
// configuration and answers the list UserInfo.ListOffers carries: it makes
// the rows of the offers the player may now see, renews expiries, refreshes
// the daily shop, gates booster, chapter and feature offers and attaches
// each offer's definition (config) to the answered copies. The rows' fields
// are the shop's sale rules: a purchase is refused once BuyCount has reached
// StockCount or ExpireTime has passed.
//
// The sections of a build, each over its definitions in configuration order
// (CashShopUtils), a row being found by PackageName alone:
//   1 family 4 (gem packs)     new: 180 days, bonus 100, unlimited stock;
//                              stock floor, bonus rule, renewal (180, 30)
//   2 family 2, 3 family 5     new: 180 days, unlimited; floor, renewal
//   4 family 1                 new: 180 days, stock 1; renewal (180, 30)
//   5 family 6 (features)      new only once the feature is unlocked: the
//                              definition's MinuteOnStock; renewed once bought
//   6 Booster                  at most one new row per build, for the
//                              player's chapter, once the loss counter of
//                              the current chapter and level has reached the
//                              booster loss limit (the counter is then reset);
//                              no upkeep, no config
//   7 Chapter                  new once the chapter is reached; renewal
//   8 Hero, 10 Farmer          new: 3600 days; stock refill, renewal (3600, 3600)
//   9 Premium                  as Hero; its config shows what the rewarded-ad
//                              chest holds (none once the pass is bought)
//   11 DailyShop               new: expires at the next 00:00 UTC, bonus of
//                              the definition; reset day by day once expired
//   12 family 3                new: no expiry (the zero time); renewal (180, 30)
// Renewal (step, horizon): an expiry less than 30 days away moves on by
// whole steps until it is at least horizon days away. The developer flag
// (consts::DeveloperFlagPrefKey) lifts the feature, booster and chapter
// gates.
//
// Without a loaded database GetAll answers null, the setters change nothing
// and BuildOfferList throws std::runtime_error.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

struct UserInfo;

class OfferStoreUI {
 public:
  OfferStoreUI() = delete;

  // Stock of the families that never sell out, and the floor below which a
  // row of theirs is raised to 1000.
  static constexpr int32_t kUnlimitedStock = 1073741823;  // 2^30 - 1
  static constexpr int32_t kUnlimitedStockFloor = 1000;
  // Bonus percent of a gem pack until it is first bought.
  static constexpr int16_t kFirstPurchaseBonus = 100;
  // Days: an expiry closer than this is renewed; the periods of the offers.
  static constexpr int32_t kRenewalThresholdDays = 30;
  static constexpr int32_t kLongPeriodDays = 180;
  static constexpr int32_t kVeryLongPeriodDays = 3600;
  static constexpr int32_t kDailyShopPeriodDays = 1;

  static RowCopies<OfferStoreData> GetAll(int64_t gid);
  // Gives row a new row id and inserts row itself under it, indexed under
  // its GID.
  static void Add(const Ref<OfferStoreData>& row);
  // The player's row of that package, or null.
  static RowCopy<OfferStoreData> FindByName(int64_t gid, std::string_view packageName);

  // The setters write into the player's stored row of the package (the first
  // listed); nothing when the player has none.
  static void SetConfig(int64_t gid, const Ref<OfferStoreData>& row);  // row's config, by row's PackageName
  static void SetStock(int64_t gid, std::string_view packageName, int32_t stock);
  static void SetBonusRate(int64_t gid, std::string_view packageName, int16_t rate);
  static void UpdatePurchase(int64_t gid, std::string_view packageName, int32_t buyCount, int32_t allTimeBuyCount,
                             engine::DateTime expireTime);

  // The offer list of the player of info.Gamer (see the header comment):
  // the player's existing rows in index order and then the rows made by
  // this build in section order; with removeSoldOut, rows whose StockCount
  // is 0 or below are left out. Loads info.Progress when a gate needs it.
  // A row with a definition is answered as a copy that carries it (the
  // definitions are never stored with the rows); any other row as the
  // stored row itself, read-only (table_rows::AnswerList). The rows are
  // read without marking the table; a build marks it only when a rule
  // changes a row. Throws std::runtime_error without Gamer, without a
  // loaded database or without a cash-shop configuration.
  static ListRef<Ref<OfferStoreData>> BuildOfferList(UserInfo& info, bool removeSoldOut);

  // The name of the lifetime counter of defeats at a chapter and level
  // (consts::LossCounterPrefix, chapter, separator, level): the campaign
  // finish raises it, the booster rule reads and resets it.
  static std::string LossCounterName(int32_t chapter, int32_t level);
  // The developer flag of the current preference store (off without one);
  // read again from the store only after a write of it through the store.
  static bool IsDeveloperMode();
};
