/*
 * Binds the home features' tables to JSON and derives the highest lamp level from two of them.
 */
#include "ShareClientServer/Config/HomeConfigs.h"

#include <algorithm>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ConfigArrays.h"

ENGINE_JSON_DEFINE(ThanDenConfig, ExpByLevel, CoinPerExpByLevel, SecondUpgradeByLevel, ratesByLoai, rates,
                   numStatsByRarity, MinStatByType, MaxStatByType, RateStatsByType)
ENGINE_JSON_DEFINE(MerchantConfig, RefreshMinutes, RefreshNumPerCircle, NumItem, BuffRatio, MaxTicketThanDen,
                   CostRate, BuaQuyDoiGem)
ENGINE_JSON_DEFINE(VuonConfig, SanLuong, PhutTruongThanh, HatRarity, HatSanPham, GemUnlock, SoLuongBanDau,
                   BinhNuocTime, LuotMuaHatByAd, SoHatPackShop, CostMuaHat, SeedDropRate, MinMinuteDebuff,
                   MaxMinuteDebuff, RewardDebuff)
ENGINE_JSON_DEFINE(DanhHieuDauBepConfig, Cong, Hoa, Thu, Cu, Mau, Qua, Tong)
ENGINE_JSON_DEFINE(AFKConfig, GoldPerHour, TicketPerHour, MatsPerHour)

int32_t ThanDenConfig::MaxLevel() const {
  // A level counts when it has both an exp entry and a gold price: 30 and 28 entries give 28.
  // SizeOf takes a null list as 0, and SecondUpgradeByLevel has no say here.
  return static_cast<int32_t>(std::min(ConfigArrays::SizeOf(ExpByLevel), ConfigArrays::SizeOf(CoinPerExpByLevel)));
}
